// The lines of a local text file, as the CSV source reads them.
#pragma once

#include <vector>

#include "platform/cstring.h"
#include "platform/string_array.h"

// Appends the file's non-empty lines to lines, each without carriage returns and
// trimmed at both ends. A file that starts with FF FE is UTF-16LE; any other is
// 8-bit text (EightBitToUtf16: UTF-8 when valid, else Windows-1252). The text ends
// at its first NUL. Returns 1 when the file was read, 0 (nothing appended) when it
// could not be opened or read. lineNumbers, when given, receives for each line appended
// its line number in the file (from 1), so that a report can point into the file.
int ReadTextLines(const char16_t* path, CStringArray& lines,
                  std::vector<int>* lineNumbers = nullptr);
