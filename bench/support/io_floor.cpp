// The least a command that publishes can do: start, read the project, and write each file as
// a save does (a temporary, flushed to the disk, renamed into place). Started as swhost is,
// so that both pay the same start.
//
//   io_floor PROJECT SOURCE TARGET [SOURCE TARGET ...]
//
// Each TARGET gets the bytes of SOURCE, a copy of what a publish wrote there; reading that copy
// (from the page cache) is the one thing here that a publish does not do.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "support/flushed_write.h"

namespace {

// In one read, as swhost reads a project.
std::string ReadBytes(const char* path) {
    std::string bytes;
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (fd < 0 || fstat(fd, &status) != 0) return bytes;
    bytes.resize(static_cast<size_t>(status.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    close(fd);
    bytes.resize(done);
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: io_floor PROJECT SOURCE TARGET [SOURCE TARGET ...]\n");
        return 2;
    }
    if (ReadBytes(argv[1]).empty()) return 1;
    for (int i = 2; i + 1 < argc; i += 2)
        if (!WriteFlushed(argv[i + 1], ReadBytes(argv[i]))) return 1;
    return 0;
}
