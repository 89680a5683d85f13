#include "platform/file_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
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

// Everything runs on the host's one user-interface thread.
std::string lastWriteError;

std::string Failure(const char* what, const std::string& path, int code) {
    lastWriteError = std::string("cannot ") + what + " '" + path + "': " + std::strerror(code);
    return lastWriteError;
}

struct SplitPath {
    std::string folder;  // with its trailing "/"; empty for the current folder
    std::string name;
};

SplitPath Split(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {std::string(), path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// A name in the same folder (so the rename stays on one file system) that no other
// writer picks: "." name "." process id "." counter "." attempt ".tmp".
std::string TemporaryName(const std::string& path, int attempt) {
    static std::atomic<unsigned> counter{0};
    SplitPath split = Split(path);
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".%ld.%u.%d.tmp", static_cast<long>(getpid()),
                  counter.fetch_add(1), attempt);
    return split.folder + "." + split.name + suffix;
}

// The process id in a temporary name of `name`, or 0 when entry is no such name.
long TemporaryOwner(const std::string& entry, const std::string& name) {
    const std::string prefix = "." + name + ".", suffix = ".tmp";
    if (entry.size() <= prefix.size() + suffix.size() || entry.compare(0, prefix.size(), prefix) ||
        entry.compare(entry.size() - suffix.size(), suffix.size(), suffix))
        return 0;
    const std::string numbers =
        entry.substr(prefix.size(), entry.size() - prefix.size() - suffix.size());
    long pid = 0;
    unsigned counter = 0;
    int attempt = 0, used = 0;
    if (std::sscanf(numbers.c_str(), "%ld.%u.%d%n", &pid, &counter, &attempt, &used) != 3 ||
        used != static_cast<int>(numbers.size()) || pid <= 0)
        return 0;
    return pid;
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
    return FileCalls{SystemOpen, ::write, ::fsync, ::close, ::rename, ::link, ::unlink};
}

ScopedFileCalls::ScopedFileCalls(const FileCalls& calls) : previous_(ActiveCalls()) {
    ActiveCalls() = calls;
}

ScopedFileCalls::~ScopedFileCalls() { ActiveCalls() = previous_; }

bool CreateFolder(const CString& path) { return ::mkdir(path.ToUtf8().c_str(), 0777) == 0; }

namespace {

enum class Placing { Replace, New };

// Moves the written temporary to target; errno tells why it failed.
bool Place(const FileCalls& calls, const std::string& temporary, const std::string& target,
           Placing placing) {
    if (placing == Placing::Replace) return calls.rename(temporary.c_str(), target.c_str()) == 0;
    // A link fails when anything stands at target, which a check before a rename would not
    // catch when two writers create the file at once.
    if (calls.link(temporary.c_str(), target.c_str()) == 0) return true;
    // File systems without hard links can still refuse to rename over a file.
    if (errno != EPERM && errno != EOPNOTSUPP) return false;
    return ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) ==
           0;
}

bool Write(const CString& path, std::span<const unsigned char> data, std::string* error,
           Placing placing) {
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
        std::string message = Failure("create file", target, errno);
        if (error) *error = message;
        return false;
    }

    int code = 0;
    const char* failed = nullptr;
    // The new file takes the place of the old one with its permissions: a private file
    // (a project holds a database password) must not turn readable by everyone.
    struct stat old;
    if (placing == Placing::Replace && ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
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
    if (!failed && !Place(calls, temporary, target, placing)) {
        failed = placing == Placing::Replace ? "replace file" : "create file";
        code = errno;
    }
    // A new file placed by a link still has its temporary name as a second link.
    if (failed || placing == Placing::New) calls.unlink(temporary.c_str());
    if (failed) {
        std::string message = Failure(failed, target, code);
        if (error) *error = message;
        return false;
    }
    return true;
}

}  // namespace

bool WriteFileAtomically(const CString& path, std::span<const unsigned char> data,
                         std::string* error) {
    return Write(path, data, error, Placing::Replace);
}

bool WriteNewFile(const CString& path, std::span<const unsigned char> data, std::string* error) {
    return Write(path, data, error, Placing::New);
}

std::string LastWriteError() { return lastWriteError; }

void ClearLastWriteError() { lastWriteError.clear(); }

int RemoveStaleTemporaries(const CString& path) {
    const SplitPath split = Split(path.ToUtf8());
    const std::string folder = split.folder.empty() ? std::string(".") : split.folder;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        long pid = TemporaryOwner(entry->d_name, split.name);
        if (pid == 0 || pid == static_cast<long>(getpid())) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        if (ActiveCalls().unlink((split.folder + entry->d_name).c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}
