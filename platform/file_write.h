// Folder creation and whole-file writes. Paths are CStrings handed to the file system as
// UTF-8; errors read "cannot <do> '<path>': <reason>".
#pragma once

#include <sys/types.h>

#include <span>
#include <string>

#include "platform/cstring.h"

class HeldFolder;

// Creates the one folder named by path; its parent must exist. True when this call made it
// (false when it exists already or cannot be made).
bool CreateFolder(const CString& path);

// Replaces the file at path by data: writes a temporary file in the same folder, flushes it to
// the disk and renames it over path, so the file is at every moment either the old one or the
// complete new one. A replaced file keeps its permissions. On failure the old file stays as it
// was, no temporary file is left behind, and error (when given) receives the reason.
bool WriteFileAtomically(const CString& path, std::span<const unsigned char> data,
                         std::string* error = nullptr);

// Creates the file at path with data, written as WriteFileAtomically writes it, but never
// replaces anything: when something stands at path, also a file that another writer puts there
// at the same moment or a dangling symbolic link, nothing is written and error receives
// "cannot create file '<path>': File exists".
bool WriteNewFile(const CString& path, std::span<const unsigned char> data,
                  std::string* error = nullptr);

// WriteFileAtomically of the file name (one plain name) in a held folder: the temporary and
// the file are made, placed and removed by name inside that folder, so a link at name is
// replaced, never followed, and nothing lands outside the folder whatever its path becomes.
bool WriteFileAtomically(const HeldFolder& folder, const std::string& name,
                         std::span<const unsigned char> data, std::string* error = nullptr);

// A file written as those two write it, its bytes given piece by piece (a page too large to
// be held twice): a temporary file in the same folder takes them, Commit flushes it to the disk
// and puts it in place, and a file not committed leaves nothing behind.
class AtomicFile {
public:
    enum Placing { Replace, New };  // WriteFileAtomically's way, or WriteNewFile's

    explicit AtomicFile(const CString& path, Placing placing = Replace);
    // The file name (one plain name) in folder, which stays held until the file is committed
    // or dropped; a link at name is replaced, never followed.
    AtomicFile(const HeldFolder& folder, const std::string& name, Placing placing = Replace);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Appends data; false once anything failed (the file is then not placed).
    bool Write(std::span<const unsigned char> data);
    // Puts the file in place; on failure error (when given) and LastWriteError receive the
    // reason of the first failure, and the old file stays as it was.
    bool Commit(std::string* error = nullptr);

private:
    void Open();
    void Fail(const char* what, int code);
    std::string In(const std::string& name) const { return prefix_ + name; }

    int folder_ = -1;     // the folder the names are taken in (AT_FDCWD: the path's own)
    bool held_ = false;   // in a held folder: its links are not followed
    std::string prefix_;  // before a name: the path's folder and "/", or nothing
    std::string name_;
    std::string target_;     // the whole path, for messages
    std::string temporary_;  // its name, while it stands
    Placing placing_;
    int fd_ = -1;
    // Bytes written, and how many of them the disk was asked to take already.
    off_t written_ = 0, sent_ = 0;
    std::string error_;  // the first failure
};

// The reason that the last failed WriteFileAtomically or WriteNewFile gave, in
// the form error receives; empty when none failed since ClearLastWriteError. A caller that is
// not told of a failure (the host after CopyFiles) learns the system's reason from it.
std::string LastWriteError();
void ClearLastWriteError();

// Removes the temporary files that writes of path left in its folder when their process was
// killed before it could remove them (those whose process no longer runs). Returns how many.
int RemoveStaleTemporaries(const CString& path);
// The same for the file name in a held folder.
int RemoveStaleTemporaries(const HeldFolder& folder, const std::string& name);

// The system calls behind WriteFileAtomically and HeldFolder, each taking the folder a name is
// in (AT_FDCWD for a path). Tests swap in their own to make a call fail; ScopedFileCalls puts
// the previous set back when it ends.
struct FileCalls {
    int (*openat)(int folder, const char* path, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*renameat)(int fromFolder, const char* from, int toFolder, const char* to);
    int (*linkat)(int fromFolder, const char* from, int toFolder, const char* to, int flags);
    int (*unlinkat)(int folder, const char* path, int flags);
    int (*mkdirat)(int folder, const char* path, mode_t mode);
};

// The real calls, and those in use now.
FileCalls SystemFileCalls();
const FileCalls& CurrentFileCalls();

class ScopedFileCalls {
public:
    explicit ScopedFileCalls(const FileCalls& calls);
    ~ScopedFileCalls();
    ScopedFileCalls(const ScopedFileCalls&) = delete;
    ScopedFileCalls& operator=(const ScopedFileCalls&) = delete;

private:
    FileCalls previous_;
};
