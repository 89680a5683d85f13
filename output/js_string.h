// Text placed inside a single-quoted JavaScript string literal of a page's script element.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/cstring.h"

// Appends value so that, between two apostrophes in an inline script, the browser reads
// exactly value back. Backslash, both quotes, CR, LF, U+2028, U+2029, the C0 controls other
// than tab and lone surrogates become escapes; "<" becomes \x3C, so neither "</script" nor
// "<!--" can reach the HTML parser. Every other unit, tab included (a string literal may hold
// it), is copied as it is, so ordinary text keeps its bytes.
void AppendJsStringContent(CString& script, std::u16string_view value);

// The same written to out, which has room for JsStringRoom(value.size()) units; returns the end
// of what it wrote. For writers that put a whole script into one buffer.
char16_t* WriteJsStringContent(char16_t* out, std::u16string_view value);

// The most units the escaped form of a value of size units takes: "\uXXXX" for each.
constexpr size_t JsStringRoom(size_t size) { return 6 * size; }

// Whether a unit needs an escape in a string literal (see AppendJsStringContent); a unit of a
// well-formed surrogate pair is taken on its own here, so the pair's units answer true.
inline bool JsStringEscapes(char16_t ch) {
    return (ch < 0x20 && ch != u'\t') || ch == u'\\' || ch == u'\'' || ch == u'"' || ch == u'<' ||
           ch == 0x2028 || ch == 0x2029 || (ch >= 0xD800 && ch <= 0xDFFF);
}
