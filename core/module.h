// The library's own module: its file path. Help opens the document of the same name with
// ".pdf" beside it (Dayloom.pdf, printed from docs/guide/ at build time).
#pragma once

#include "platform/cstring.h"

// The path of the library file: the one SetLibraryFilePath gave, else the file that holds
// this code.
CString GetLibraryFilePath();
// For the library's window part, a file of its own that the library loads: its code is not
// in the library's file, whose path the library gives it.
void SetLibraryFilePath(const CString& path);
