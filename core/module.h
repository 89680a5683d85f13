// The library's own module: its file path. Help opens the document of the same name with
// ".pdf" beside it (Dayloom.pdf, printed from docs/guide/ at build time).
#pragma once

#include "platform/cstring.h"

CString GetLibraryFilePath();
