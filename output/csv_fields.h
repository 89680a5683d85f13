// The fields of a local CSV file read as the web server's PHP reads a file of the same text
// (fgetcsv with '"' around a field and '\' before a character it keeps), so that a field may
// hold the separator: "FREQ=DAILY;COUNT=5" repeats in a file split at ";" on both.
#pragma once

#include <string>
#include <string_view>

#include "output/text_lines.h"

// The records of the CSV file at path into lines (emptied first), split at separator (one
// character), and in lines.separator the separator their fields are split at then. A line none
// of whose fields starts with a double quote (after blanks) is read as it always was: the line
// of ReadFileLines, split at every separator; a file without such a line is returned as
// ReadFileLines gives it, with separator. A quoted field reads as fgetcsv reads it: to the next
// double quote that is not doubled, a doubled one kept single, a backslash kept with the
// character after it, across line ends (a quote never closed takes the rest of the file);
// what follows the closing quote up to the separator is kept. The records of such a file are
// then joined anew at U+001F (which their fields lose), lines.separator. A separator other than
// one ASCII character, or '"' itself, splits every line as it stands, as the server's explode
// does. Returns as ReadFileLines does.
int ReadCsvRecords(const char16_t* path, std::u16string_view separator, FileLines& lines,
                   bool withNumbers = false);

// The same of a file's bytes, read already.
void SplitCsvRecords(std::string bytes, std::u16string_view separator, FileLines& lines,
                     bool withNumbers = false);
