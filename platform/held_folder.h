// A folder held open, and what lies inside it reached one name at a time without following a
// symbolic link: whatever the folders inside become while they are walked (a folder swapped
// for a link to elsewhere), nothing outside the folder first opened is read, written or
// removed. Every call goes through the file-write seam (FileCalls).
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/cstring.h"

// True when path is relative and made of plain names separated by single "/": not empty, no
// empty part, no "." or "..", so it can only name something inside the folder it starts from.
bool IsPlainRelativePath(std::string_view path);

class HeldFolder {
public:
    // Opens the folder at path, reached as the system reaches it: links in path itself are
    // followed, as the caller named it. Check ok(); error() says why not.
    explicit HeldFolder(const CString& path);
    HeldFolder(HeldFolder&& other) noexcept;
    HeldFolder& operator=(HeldFolder&& other) noexcept;
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;
    ~HeldFolder();

    bool ok() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    // The folder's path for messages: as opened, and the names walked from there.
    const std::string& path() const { return path_; }
    // Why the folder is not held: "cannot open folder '<path>': <reason>" (or "cannot create
    // folder" when a missing one could not be made); errorCode() is
    // ELOOP when a name on the way is a symbolic link, ENOTDIR when it is no folder, ENOENT
    // when it is missing.
    const std::string& error() const { return error_; }
    int errorCode() const { return code_; }
    // The reason alone, after the error's "': ".
    const std::string& reason() const { return reason_; }

    enum class Missing { Fail, Create };
    // The folder at relative (IsPlainRelativePath; "" is this folder again), each name opened
    // without following a link; with Missing::Create the missing folders are made. A link or
    // a file on the way is refused, also with Missing::Create.
    HeldFolder Inside(std::string_view relative, Missing missing = Missing::Fail) const;

    // The parent of a plain relative path and its last name ("a/b/c.html": "a/b", "c.html").
    static std::pair<std::string_view, std::string_view> SplitLast(std::string_view relative);

private:
    HeldFolder(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    static HeldFolder Failed(std::string path, int code, const std::string& reason,
                             const char* what = "open");

    int fd_ = -1;
    std::string path_;
    std::string error_;
    std::string reason_;
    int code_ = 0;
};

// How a regular file inside a held folder stands; nothing when name is missing, a link, a
// folder or anything but a regular file.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    long long size = 0;
    long long modified = 0;  // nanoseconds since the epoch
    long long changed = 0;   // the inode's change time, nanoseconds since the epoch
};
std::optional<FileStamp> RegularFileStamp(const HeldFolder& folder, const std::string& name);

// What stands at name in the folder, not following a link.
enum class EntryKind { Missing, File, Folder, Link, Other };
EntryKind EntryKindOf(const HeldFolder& folder, const std::string& name);

// Removes the file name (never a folder; a link is removed itself, not what it names).
bool RemoveFileIn(const HeldFolder& folder, const std::string& name);
// Removes the folder name when it is empty.
bool RemoveEmptyFolderIn(const HeldFolder& folder, const std::string& name);

// The bytes of the regular file name in folder, opened without following a link; nothing
// when it is missing, no regular file or cannot be read.
std::optional<std::string> ReadFileIn(const HeldFolder& folder, const std::string& name);
