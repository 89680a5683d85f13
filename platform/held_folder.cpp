/*
 * Walks folders through open descriptors instead of whole path strings, so that renaming or
 * swapping a folder midway cannot redirect the walk. The constructor opens the starting folder,
 * and Inside steps down from it, opening each name relative to the descriptor before it. A
 * HeldFolder owns its descriptor and closes it when destroyed; a failed one holds -1 plus the
 * path, code and reason for messages. The free functions take a held folder and a name in it, and
 * report an unheld folder as nothing there or as failure.
 */
#include "platform/held_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/file_read.h"
#include "platform/file_write.h"

namespace {

// For the steps below the starting folder: O_NOFOLLOW refuses a link as the last component, and
// since one name is opened at a time, that covers the whole relative path.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Builds paths for messages only; "/" and "a" give "/a", not "//a".
std::string Joined(const std::string& folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    if (folder.back() == '/') return folder + std::string(name);
    return folder + "/" + std::string(name);
}

}  // namespace

// The loop runs while start <= size so that a trailing slash is caught: for "a/" the second round
// starts at 2, equal to the size, and finds an empty part. For "a" start becomes 2, past the size
// of 1, and the loop ends.
bool IsPlainRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    for (size_t start = 0; start <= path.size();) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

HeldFolder::HeldFolder(const CString& path) : path_(path.ToUtf8()) {
    // The folder named is reached as named; only what lies inside it is walked name by name.
    fd_ = CurrentFileCalls().openat(AT_FDCWD, path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC,
                                    0);
    if (fd_ < 0) {
        // Copied first, as the calls that follow may change errno.
        code_ = errno;
        reason_ = std::strerror(code_);
        error_ = "cannot open folder '" + path_ + "': " + reason_;
    }
}

// The source gives up its descriptor, else both destructors would close the same number.
HeldFolder::HeldFolder(HeldFolder&& other) noexcept
    : fd_(other.fd_), path_(std::move(other.path_)), error_(std::move(other.error_)),
      reason_(std::move(other.reason_)), code_(other.code_) {
    other.fd_ = -1;
}

// Closes the folder held so far before taking over the other; Inside relies on this to let go of
// each parent as it descends.
HeldFolder& HeldFolder::operator=(HeldFolder&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) CurrentFileCalls().close(fd_);
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        error_ = std::move(other.error_);
        reason_ = std::move(other.reason_);
        code_ = other.code_;
        other.fd_ = -1;
    }
    return *this;
}

HeldFolder::~HeldFolder() {
    if (fd_ >= 0) CurrentFileCalls().close(fd_);
}

// A result with descriptor -1, so ok() is false. The parameter what is the verb of the message,
// "open" or "create".
HeldFolder HeldFolder::Failed(std::string path, int code, const std::string& reason,
                              const char* what) {
    HeldFolder failed(-1, path);
    failed.code_ = code;
    failed.reason_ = reason;
    failed.error_ = std::string("cannot ") + what + " folder '" + path + "': " + reason;
    return failed;
}

// The views point into relative and last only as long as its text. A bare "c.html" gives an empty
// parent, which Inside takes as the folder itself.
std::pair<std::string_view, std::string_view> HeldFolder::SplitLast(std::string_view relative) {
    const size_t slash = relative.rfind('/');
    if (slash == std::string_view::npos) return {std::string_view(), relative};
    return {relative.substr(0, slash), relative.substr(slash + 1)};
}

HeldFolder HeldFolder::Inside(std::string_view relative, Missing missing) const {
    const FileCalls& calls = CurrentFileCalls();
    std::string path = path_;
    if (!ok()) return Failed(path, code_, reason_);
    // Opening "." yields a separate descriptor, so the result can outlive this folder and closing
    // it leaves this one open.
    const int first = calls.openat(fd_, ".", kFolderFlags, 0);
    if (first < 0) return Failed(path, errno, std::strerror(errno));
    HeldFolder at(first, path);
    if (relative.empty()) return at;
    if (!IsPlainRelativePath(relative))
        return Failed(Joined(path, relative), EINVAL,
                      "'" + std::string(relative) + "' is not a path of names inside it");
    for (size_t start = 0; start < relative.size();) {
        size_t end = relative.find('/', start);
        if (end == std::string_view::npos) end = relative.size();
        const std::string name(relative.substr(start, end - start));
        path = Joined(path, name);
        int fd = calls.openat(at.fd_, name.c_str(), kFolderFlags, 0);
        // Only a missing name is created; a link or file in the way gives another error and falls
        // through to the refusal below.
        if (fd < 0 && errno == ENOENT && missing == Missing::Create) {
            // Another writer may make it at the same moment: then it is opened as it stands.
            if (calls.mkdirat(at.fd_, name.c_str(), 0777) != 0 && errno != EEXIST)
                return Failed(path, errno, std::strerror(errno), "create");
            fd = calls.openat(at.fd_, name.c_str(), kFolderFlags, 0);
        }
        if (fd < 0) {
            // Saved before EntryKindOf, whose own system call may overwrite errno.
            const int code = errno;
            // O_NOFOLLOW answers a link with ELOOP (or ENOTDIR with O_DIRECTORY): say which.
            const EntryKind kind = EntryKindOf(at, name);
            if (kind == EntryKind::Link)
                return Failed(path, ELOOP, "'" + name + "' is a symbolic link");
            if (kind == EntryKind::File || kind == EntryKind::Other)
                return Failed(path, ENOTDIR, "'" + name + "' is not a folder");
            return Failed(path, code, std::strerror(code));
        }
        // The move closes the parent's descriptor, so at most one folder of the walk stays open
        // besides this one.
        at = HeldFolder(fd, path);
        start = end + 1;
    }
    return at;
}

std::optional<FileStamp> RegularFileStamp(const HeldFolder& folder, const std::string& name) {
    struct stat status;
    if (!folder.ok() || ::fstatat(folder.fd(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(status.st_mode))
        return std::nullopt;
    // Seconds and nanoseconds are merged into one count: 2 s and 5 ns become 2000000005.
    return FileStamp{status.st_dev, status.st_ino, static_cast<long long>(status.st_size),
                     static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL +
                         status.st_mtim.tv_nsec,
                     static_cast<long long>(status.st_ctim.tv_sec) * 1000000000LL +
                         status.st_ctim.tv_nsec};
}

// A failed lookup of whatever cause, such as a denied permission, also counts as Missing.
EntryKind EntryKindOf(const HeldFolder& folder, const std::string& name) {
    struct stat status;
    if (!folder.ok() || ::fstatat(folder.fd(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return EntryKind::Missing;
    if (S_ISLNK(status.st_mode)) return EntryKind::Link;
    if (S_ISDIR(status.st_mode)) return EntryKind::Folder;
    if (S_ISREG(status.st_mode)) return EntryKind::File;
    return EntryKind::Other;
}

bool RemoveFileIn(const HeldFolder& folder, const std::string& name) {
    // Without AT_REMOVEDIR unlinkat refuses a folder.
    return folder.ok() && CurrentFileCalls().unlinkat(folder.fd(), name.c_str(), 0) == 0;
}

bool RemoveEmptyFolderIn(const HeldFolder& folder, const std::string& name) {
    return folder.ok() && CurrentFileCalls().unlinkat(folder.fd(), name.c_str(), AT_REMOVEDIR) == 0;
}

std::optional<std::string> ReadFileIn(const HeldFolder& folder, const std::string& name) {
    if (!folder.ok()) return std::nullopt;
    const FileCalls& calls = CurrentFileCalls();
    // O_NONBLOCK keeps the open from waiting for a writer when the name turns out to be a pipe.
    const int fd =
        calls.openat(folder.fd(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> bytes = ReadOpenedFile(fd);
    calls.close(fd);
    return bytes;
}
