/*
 * Rebuilds a link's scheme unit by unit in a small buffer and compares it whole. The first unit
 * that cannot belong to a scheme ends the search, so "page.html?x=a:b" stops at "?" and gives
 * false.
 */
#include "output/script_link.h"

#include <cstddef>

namespace {

bool IsAsciiLetter(char16_t ch) { return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z'); }

bool IsSchemeUnit(char16_t ch) {
    return IsAsciiLetter(ch) || (ch >= u'0' && ch <= u'9') || ch == u'+' || ch == u'-' ||
           ch == u'.';
}

bool IsTabOrNewline(char16_t ch) { return ch == u'\t' || ch == u'\n' || ch == u'\r'; }

}  // namespace

bool IsScriptLink(std::u16string_view url) {
    size_t first = 0;
    while (first < url.size() && url[first] <= 0x20) ++first;

    // The scheme as the browser assembles it: a letter, then scheme units up to ":".
    constexpr size_t kLongest = 10;  // longer than any scheme looked for
    // The extra place is needed: an eleventh unit is stored at index 10 before the length test
    // returns false.
    char16_t scheme[kLongest + 1];
    size_t length = 0;
    bool colon = false;
    for (size_t i = first; i < url.size(); ++i) {
        char16_t ch = url[i];
        // Skipped, not refused, so "java", a tab and "script:" still give "javascript".
        if (IsTabOrNewline(ch)) continue;
        colon = ch == u':';
        if (colon) break;
        if (!IsSchemeUnit(ch) || (length == 0 && !IsAsciiLetter(ch))) return false;
        if (ch >= u'A' && ch <= u'Z') ch = static_cast<char16_t>(ch + 32);
        scheme[length++] = ch;
        if (length > kLongest) return false;
    }
    if (!colon) return false;  // a relative link
    const std::u16string_view name(scheme, length);
    return name == u"javascript" || name == u"vbscript" || name == u"data";
}
