// Reading files whole and asking what a path names.
#pragma once

#include <optional>
#include <string>

#include "platform/cstring.h"

// The bytes of the file at path (UTF-8 file-system path from UTF-16); nothing when
// the file cannot be opened or read. Only regular files are read: not a folder, a pipe
// or a device.
std::optional<std::string> ReadWholeFile(const CString& path);

// The same for the file open at fd (opened with O_NONBLOCK, which lets a pipe's open return so
// that its type can be checked); fd stays open.
std::optional<std::string> ReadOpenedFile(int fd);

enum class PathKind { Missing, File, Folder };

// What path names, following symbolic links; Missing also when it cannot be reached.
PathKind GetPathKind(const CString& path);
