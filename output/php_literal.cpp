/*
 * Makes setting values fit inside quoted PHP strings and MySQL names.
 */
#include "output/php_literal.h"

#include <string_view>

namespace {

CString EscapeWithBackslash(const CString& text, std::u16string_view special) {
    CString out;
    out.Preallocate(text.GetLength() + 8);
    for (char16_t ch : text.view()) {
        // One pass over the source text, so an added backslash is not escaped again: \' becomes
        // \\\' (four units).
        if (special.find(ch) != std::u16string_view::npos) out += u'\\';
        out += ch;
    }
    return out;
}

}  // namespace

CString PhpSingleQuoted(const CString& text) { return EscapeWithBackslash(text, u"\\'"); }

CString PhpDoubleQuoted(const CString& text) { return EscapeWithBackslash(text, u"\\\"$"); }

CString MySqlBacktickName(const CString& name) {
    CString out = name;
    out.Replace(u"`", u"``");
    return out;
}
