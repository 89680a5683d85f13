// Folder creation and whole-file writes. Paths are CStrings handed to the file system as
// UTF-8; errors read "cannot <do> '<path>': <reason>".
#pragma once

#include <sys/types.h>

#include <span>
#include <string>

#include "platform/cstring.h"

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

// A file written as those two write it, its bytes given piece by piece (a page too large to
// be held twice): a temporary file in the same folder takes them, Commit flushes it to the disk
// and puts it in place, and a file not committed leaves nothing behind.
class AtomicFile {
public:
    enum Placing { Replace, New };  // WriteFileAtomically's way, or WriteNewFile's

    explicit AtomicFile(const CString& path, Placing placing = Replace);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Appends data; false once anything failed (the file is then not placed).
    bool Write(std::span<const unsigned char> data);
    // Puts the file in place; on failure error (when given) and LastWriteError receive the
    // reason of the first failure, and the old file stays as it was.
    bool Commit(std::string* error = nullptr);

private:
    void Fail(const char* what, int code);

    std::string target_;
    std::string temporary_;  // while it stands
    Placing placing_;
    int fd_ = -1;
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

// The system calls behind WriteFileAtomically. Tests swap in their own to make a call fail;
// ScopedFileCalls puts the previous set back when it ends.
struct FileCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
    int (*link)(const char* from, const char* to);
    int (*unlink)(const char* path);
};

// The real calls.
FileCalls SystemFileCalls();

class ScopedFileCalls {
public:
    explicit ScopedFileCalls(const FileCalls& calls);
    ~ScopedFileCalls();
    ScopedFileCalls(const ScopedFileCalls&) = delete;
    ScopedFileCalls& operator=(const ScopedFileCalls&) = delete;

private:
    FileCalls previous_;
};
