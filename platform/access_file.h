// Whether a file can be an Access database, told from its first bytes and its size before the
// ODBC driver is asked to open it: the driver registered for Access files here opens almost
// anything, and says on the terminal why it cannot read what it opened.
//
// Every Jet or ACE database (.mdb, .accdb, .mde) starts with the same signature, 00 01 00 00
// and "Standard Jet DB" or "Standard ACE DB" with its NUL, followed by the format's version
// at 0x14, and holds at least three whole pages, the third of which defines its catalogue:
// pages of 2048 bytes for the first format (version 0), of 4096 for every later one. Only
// what no database can be is refused; an unknown version is left to the driver.
#pragma once

#include <cstdint>
#include <span>

#include "platform/cstring.h"

// The bytes read from the start of a file for the check.
inline constexpr size_t kAccessHeaderBytes = 0x15;

// start: the file's first bytes (kAccessHeaderBytes, or all of a shorter file); size: the
// file's size in bytes.
bool CanBeAccessDatabase(std::span<const unsigned char> start, uint64_t size);

// The same for the open file fd, read without moving its offset. True when it cannot be read
// (whoever opens it then says why).
bool CanBeAccessDatabase(int fd, uint64_t size);

// The same for the regular file at path; true when path is no regular file or cannot be
// opened, which the connect reports in its own words.
bool CanBeAccessDatabaseFile(const CString& path);
