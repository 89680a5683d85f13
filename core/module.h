// The library's own module: its file path (the help document lies beside it).
#pragma once

#include "platform/cstring.h"

CString GetLibraryFilePath();
