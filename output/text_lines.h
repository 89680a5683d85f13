// The lines of a local text file, as the CSV source reads them.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cstring.h"
#include "platform/string_array.h"

// The file's non-empty lines, each without carriage returns and trimmed at both ends, as
// views into the decoded file (and into the few lines that had a carriage return inside).
struct FileLines {
    std::vector<std::u16string_view> lines;
    std::vector<int> numbers;  // each line's number in the file (from 1), when asked for

    CString text;                       // the decoded file
    std::deque<std::u16string> mended;  // lines without the carriage returns inside them
    // The separator of the lines' fields (ReadCsvRecords); empty from ReadFileLines.
    std::u16string_view separator;
};

// Reads the lines of the file at path into lines (emptied first). A file that starts with
// FF FE is UTF-16LE; any other is 8-bit text (EightBitToUtf16: UTF-8 when valid, else
// Windows-1252). The text ends at its first NUL. Returns 1 when the file was read, 0 (no
// lines) when it could not be opened or read. withNumbers fills lines.numbers, so that a
// report can point into the file.
int ReadFileLines(const char16_t* path, FileLines& lines, bool withNumbers = false);

// The same of a file's bytes, read already.
void SplitFileLines(std::string bytes, FileLines& lines, bool withNumbers = false);

// The same lines appended to lines, each as a text of its own; lineNumbers, when given,
// receives their numbers.
int ReadTextLines(const char16_t* path, CStringArray& lines,
                  std::vector<int>* lineNumbers = nullptr);
