#include "host/project/project_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

std::string CannotOpen(const std::filesystem::path& path, int code) {
    return "cannot open project '" + path.string() + "': " + std::strerror(code);
}

}  // namespace

ProjectLock::~ProjectLock() {
    if (fd_ >= 0) ::close(fd_);
}

std::optional<std::string> ProjectLock::Acquire(const std::filesystem::path& path) {
    std::error_code ec;
    file_ = std::filesystem::canonical(path, ec);
    if (ec) return CannotOpen(path, ec.value());
    // A save replaces the file by a new one, so a lock won on the file that was replaced while
    // we waited holds nothing: try again on the file that now stands there.
    for (;;) {
        fd_ = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) return CannotOpen(path, errno);
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                int code = errno;
                ::close(fd_);
                fd_ = -1;
                return "cannot lock project '" + path.string() + "': " + std::strerror(code);
            }
        }
        struct stat held, current;
        if (::fstat(fd_, &held) == 0 && ::stat(file_.c_str(), &current) == 0 &&
            held.st_dev == current.st_dev && held.st_ino == current.st_ino)
            return std::nullopt;
        ::close(fd_);
        fd_ = -1;
    }
}
