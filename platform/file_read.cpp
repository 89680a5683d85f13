#include "platform/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_descriptor.h"

std::optional<std::string> ReadWholeFile(const CString& path) {
    // Only regular files: opening a pipe would wait for a writer, and a device such as
    // /dev/zero never ends. O_NONBLOCK lets the open return so the type can be checked;
    // it changes nothing for a regular file.
    FileDescriptor file(open(path.ToUtf8().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0) return std::nullopt;
    return ReadOpenedFile(file.get());
}

std::optional<std::string> ReadOpenedFile(int fd) {
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    std::string bytes;
    if (info.st_size > 0) bytes.reserve(static_cast<size_t>(info.st_size));
    // The size is only a hint: a file may grow or shrink while it is read.
    char buffer[1 << 16];
    for (;;) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<size_t>(got));
    }
    return bytes;
}

PathKind GetPathKind(const CString& path) {
    struct stat info {};
    if (path.IsEmpty() || stat(path.ToUtf8().c_str(), &info) != 0) return PathKind::Missing;
    return S_ISDIR(info.st_mode) ? PathKind::Folder : PathKind::File;
}
