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
// complete new one. A replaced file keeps its permissions. On failure the old file stays as it was, no temporary file is left behind,
// and error (when given) receives the reason.
bool WriteFileAtomically(const CString& path, std::span<const unsigned char> data,
                         std::string* error = nullptr);

// The system calls behind WriteFileAtomically. Tests swap in their own to make a call fail;
// ScopedFileCalls puts the previous set back when it ends.
struct FileCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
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
