// The 8-bit code page of this platform, used wherever single-byte text is read
// (archive text, local CSV files).
//
// Text that is valid UTF-8 is read as UTF-8, its byte-order mark dropped; any
// other bytes are read as Windows-1252 (the five bytes that code page leaves
// undefined map to the C1 controls of the same value).
#pragma once

#include <string_view>

#include "platform/cstring.h"

CString EightBitToUtf16(std::string_view bytes);

// The character a Windows-1252 byte stands for (the undefined five: the C1 control of the
// same value). The generated PHP that reads files on the web server uses the same table.
char16_t Windows1252Character(unsigned char byte);
