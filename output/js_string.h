// Text placed inside a single-quoted JavaScript string literal of a page's script element.
#pragma once

#include <string_view>

#include "platform/cstring.h"

// Appends value so that, between two apostrophes in an inline script, the browser reads
// exactly value back. Backslash, both quotes, CR, LF, U+2028, U+2029, the C0 controls other
// than tab and lone surrogates become escapes; "<" becomes \x3C, so neither "</script" nor
// "<!--" can reach the HTML parser. Every other unit, tab included (a string literal may hold
// it), is copied as it is, so ordinary text keeps its bytes.
void AppendJsStringContent(CString& script, std::u16string_view value);
