// Setting values written into generated PHP source, so PHP reads back exactly what was typed.
#pragma once

#include "platform/cstring.h"

// The inside of a single-quoted PHP string: backslash and apostrophe escaped.
// "it's C:\x" gives "it\'s C:\\x".
CString PhpSingleQuoted(const CString& text);

// The inside of a double-quoted PHP string: backslash, double quote and "$" escaped, so no
// escape sequence and no variable is interpreted. "a\"$b" gives "a\\\"\$b".
CString PhpDoubleQuoted(const CString& text);

// The inside of a backtick-quoted MySQL identifier: a backtick doubled.
CString MySqlBacktickName(const CString& name);
