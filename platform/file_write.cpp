#include "platform/file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

int SystemOpen(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

FileCalls& ActiveCalls() {
    static FileCalls calls = SystemFileCalls();
    return calls;
}

std::string Failure(const char* what, const std::string& path, int code) {
    return std::string("cannot ") + what + " '" + path + "': " + std::strerror(code);
}

// A name in the same folder (so the rename stays on one file system) that no other
// writer picks: the process id and a counter.
std::string TemporaryName(const std::string& path, int attempt) {
    static std::atomic<unsigned> counter{0};
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".%ld.%u.%d.tmp", static_cast<long>(getpid()),
                  counter.fetch_add(1), attempt);
    return folder + "." + name + suffix;
}

bool WriteAll(const FileCalls& calls, int fd, std::span<const unsigned char> data, int& code) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = calls.write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            code = n < 0 ? errno : EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

FileCalls SystemFileCalls() {
    return FileCalls{SystemOpen, ::write, ::fsync, ::close, ::rename, ::unlink};
}

ScopedFileCalls::ScopedFileCalls(const FileCalls& calls) : previous_(ActiveCalls()) {
    ActiveCalls() = calls;
}

ScopedFileCalls::~ScopedFileCalls() { ActiveCalls() = previous_; }

bool CreateFolder(const CString& path) { return ::mkdir(path.ToUtf8().c_str(), 0777) == 0; }

bool WriteFileAtomically(const CString& path, std::span<const unsigned char> data,
                         std::string* error) {
    const FileCalls& calls = ActiveCalls();
    const std::string target = path.ToUtf8();
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = TemporaryName(target, attempt);
        fd = calls.open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        if (error) *error = Failure("create file", target, errno);
        return false;
    }

    int code = 0;
    const char* failed = nullptr;
    // The new file takes the place of the old one with its permissions: a private file
    // (a project holds a database password) must not turn readable by everyone.
    struct stat old;
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
        ::fchmod(fd, old.st_mode & 07777) != 0) {
        failed = "keep the permissions of";
        code = errno;
    } else if (!WriteAll(calls, fd, data, code)) {
        failed = "write file";
    } else if (calls.fsync(fd) != 0) {
        failed = "flush file";
        code = errno;
    }
    if (calls.close(fd) != 0 && !failed) {
        failed = "close file";
        code = errno;
    }
    if (!failed && calls.rename(temporary.c_str(), target.c_str()) != 0) {
        failed = "replace file";
        code = errno;
    }
    if (failed) {
        calls.unlink(temporary.c_str());
        if (error) *error = Failure(failed, target, code);
        return false;
    }
    return true;
}
