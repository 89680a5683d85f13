#include "platform/file_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/held_folder.h"

namespace {

int SystemOpenAt(int folder, const char* path, int flags, mode_t mode) {
    return ::openat(folder, path, flags, mode);
}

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

// What a temporary's name holds of the file's: all of it, or for a name too long to take the
// temporary's dots and numbers within the 255 bytes of a file system's name, its start and a
// digest of the whole.
std::string TemporaryStem(const std::string& name) {
    constexpr size_t kMost = 255 - 1 - 26;  // "." before, ".pid.counter.attempt.tmp" after
    if (name.size() <= kMost) return name;
    uint64_t hash = 14695981039346656037ULL;  // FNV-1a
    for (unsigned char c : name) hash = (hash ^ c) * 1099511628211ULL;
    char digest[24];
    std::snprintf(digest, sizeof digest, "~%016llx", static_cast<unsigned long long>(hash));
    return name.substr(0, kMost - 17) + digest;
}

// A name in the same folder (so the rename stays on one file system) that no other
// writer picks: "." name "." process id "." counter "." attempt ".tmp".
std::string TemporaryName(const std::string& name, int attempt) {
    static std::atomic<unsigned> counter{0};
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".%ld.%u.%d.tmp", static_cast<long>(getpid()),
                  counter.fetch_add(1), attempt);
    return "." + TemporaryStem(name) + suffix;
}

// The process id in a temporary name of `name`, or 0 when entry is no such name.
long TemporaryOwner(const std::string& entry, const std::string& name) {
    const std::string prefix = "." + TemporaryStem(name) + ".", suffix = ".tmp";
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
    return FileCalls{SystemOpenAt, ::write, ::fsync, ::close, ::renameat, ::linkat, ::unlinkat,
                     ::mkdirat};
}

const FileCalls& CurrentFileCalls() { return ActiveCalls(); }

ScopedFileCalls::ScopedFileCalls(const FileCalls& calls) : previous_(ActiveCalls()) {
    ActiveCalls() = calls;
}

ScopedFileCalls::~ScopedFileCalls() { ActiveCalls() = previous_; }

bool CreateFolder(const CString& path) {
    return ActiveCalls().mkdirat(AT_FDCWD, path.ToUtf8().c_str(), 0777) == 0;
}

namespace {

// Moves the written temporary to target, both names in folder; errno tells why it failed.
bool Place(const FileCalls& calls, int folder, const std::string& temporary,
           const std::string& target, AtomicFile::Placing placing) {
    if (placing == AtomicFile::Replace)
        return calls.renameat(folder, temporary.c_str(), folder, target.c_str()) == 0;
    // A link fails when anything stands at target, which a check before a rename would not
    // catch when two writers create the file at once.
    if (calls.linkat(folder, temporary.c_str(), folder, target.c_str(), 0) == 0) return true;
    // File systems without hard links can still refuse to rename over a file.
    if (errno != EPERM && errno != EOPNOTSUPP) return false;
    return ::renameat2(folder, temporary.c_str(), folder, target.c_str(), RENAME_NOREPLACE) == 0;
}

}  // namespace

AtomicFile::AtomicFile(const CString& path, Placing placing)
    : folder_(AT_FDCWD), target_(path.ToUtf8()), placing_(placing) {
    const SplitPath split = Split(target_);
    prefix_ = split.folder;
    name_ = split.name;
    Open();
}

AtomicFile::AtomicFile(const HeldFolder& folder, const std::string& name, Placing placing)
    : folder_(folder.fd()), held_(true), name_(name),
      target_(folder.path() + (folder.path().ends_with('/') ? "" : "/") + name),
      placing_(placing) {
    if (!folder.ok()) {
        error_ = lastWriteError = "cannot create file '" + target_ + "': " + folder.error();
        return;
    }
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
        Fail("create file", EINVAL);
        return;
    }
    Open();
}

void AtomicFile::Open() {
    const FileCalls& calls = ActiveCalls();
    for (int attempt = 0; fd_ < 0 && attempt < 100; ++attempt) {
        temporary_ = TemporaryName(name_, attempt);
        fd_ = calls.openat(folder_, In(temporary_).c_str(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
        Fail("create file", errno);
        temporary_.clear();  // nothing was made
        return;
    }
    // The new file takes the place of the old one with its permissions: a private file
    // (a project holds a database password) must not turn readable by everyone. In a held
    // folder a link at the name is replaced, so the mode of what it names is not taken.
    struct stat old;
    if (placing_ == Replace &&
        ::fstatat(folder_, In(name_).c_str(), &old, held_ ? AT_SYMLINK_NOFOLLOW : 0) == 0 &&
        S_ISREG(old.st_mode) && ::fchmod(fd_, old.st_mode & 07777) != 0)
        Fail("keep the permissions of", errno);
}

AtomicFile::~AtomicFile() {
    if (fd_ >= 0) ActiveCalls().close(fd_);
    if (!temporary_.empty()) ActiveCalls().unlinkat(folder_, In(temporary_).c_str(), 0);
}

void AtomicFile::Fail(const char* what, int code) {
    if (error_.empty()) error_ = Failure(what, target_, code);
}

bool AtomicFile::Write(std::span<const unsigned char> data) {
    if (!error_.empty()) return false;
    int code = 0;
    if (!WriteAll(ActiveCalls(), fd_, data, code)) Fail("write file", code);
    written_ += static_cast<off_t>(data.size());
    // A large file goes to the disk while the rest is made, so that the flush of Commit finds
    // most of it written; only a hint, whose failure changes nothing.
    constexpr off_t kSendEvery = off_t{1} << 20;
    if (error_.empty() && written_ - sent_ >= kSendEvery) {
        sync_file_range(fd_, sent_, written_ - sent_, SYNC_FILE_RANGE_WRITE);
        sent_ = written_;
    }
    return error_.empty();
}

bool AtomicFile::Commit(std::string* error) {
    const FileCalls& calls = ActiveCalls();
    if (error_.empty() && calls.fsync(fd_) != 0) Fail("flush file", errno);
    if (fd_ >= 0) {
        if (calls.close(fd_) != 0) Fail("close file", errno);
        fd_ = -1;
    }
    if (error_.empty() && !Place(calls, folder_, In(temporary_), In(name_), placing_))
        Fail(placing_ == Replace ? "replace file" : "create file", errno);
    // A new file placed by a link still has its temporary name as a second link.
    if (error_.empty() && placing_ == Replace) temporary_.clear();
    if (!error_.empty()) {
        lastWriteError = error_;
        if (error) *error = error_;
        return false;
    }
    return true;
}

namespace {

bool WriteWhole(const CString& path, std::span<const unsigned char> data, std::string* error,
                AtomicFile::Placing placing) {
    AtomicFile file(path, placing);
    file.Write(data);
    return file.Commit(error);
}

}  // namespace

bool WriteFileAtomically(const CString& path, std::span<const unsigned char> data,
                         std::string* error) {
    return WriteWhole(path, data, error, AtomicFile::Replace);
}

bool WriteNewFile(const CString& path, std::span<const unsigned char> data, std::string* error) {
    return WriteWhole(path, data, error, AtomicFile::New);
}

bool WriteFileAtomically(const HeldFolder& folder, const std::string& name,
                         std::span<const unsigned char> data, std::string* error) {
    AtomicFile file(folder, name);
    file.Write(data);
    return file.Commit(error);
}

std::string LastWriteError() { return lastWriteError; }

void ClearLastWriteError() { lastWriteError.clear(); }

namespace {

// The temporaries of name in the folder open at fd (which is closed).
int RemoveStaleTemporariesAt(int fd, int folder, const std::string& prefix,
                             const std::string& name) {
    DIR* dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!dir) {
        if (fd >= 0) ::close(fd);
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        long pid = TemporaryOwner(entry->d_name, name);
        if (pid == 0 || pid == static_cast<long>(getpid())) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        if (ActiveCalls().unlinkat(folder, (prefix + entry->d_name).c_str(), 0) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

}  // namespace

int RemoveStaleTemporaries(const CString& path) {
    const SplitPath split = Split(path.ToUtf8());
    const std::string folder = split.folder.empty() ? std::string(".") : split.folder;
    return RemoveStaleTemporariesAt(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC),
                                    AT_FDCWD, split.folder, split.name);
}

int RemoveStaleTemporaries(const HeldFolder& folder, const std::string& name) {
    if (!folder.ok()) return 0;
    return RemoveStaleTemporariesAt(
        ::openat(folder.fd(), ".", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC),
        folder.fd(), "", name);
}
