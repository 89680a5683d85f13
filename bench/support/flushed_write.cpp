/*
 * Builds the new content under a second name beside the target, so a failure before the rename
 * leaves the old file at path untouched.
 */
#include "support/flushed_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

bool WriteFlushed(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".floor";
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    for (size_t done = 0; done < bytes.size();) {
        // One write may take only part of what is left.
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return fsync(fd) == 0 && close(fd) == 0 && rename(temporary.c_str(), path.c_str()) == 0;
}
