// Text placed inside a single-quoted JavaScript string literal of a page's script element.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/cstring.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
// Two mask bits for each of eight units that may need an escape: below 0x20 or from 0x8000 on
// (one signed comparison), one of the four ASCII characters, or U+2028 and U+2029. Zero means
// the eight units are copied as they are; otherwise JsStringEscapes decides unit by unit.
inline unsigned JsStringSuspectLanes(__m128i units) {
    const __m128i suspect = _mm_or_si128(
        _mm_or_si128(_mm_cmplt_epi16(units, _mm_set1_epi16(0x20)),
                     _mm_or_si128(_mm_cmpeq_epi16(units, _mm_set1_epi16(u'\\')),
                                  _mm_cmpeq_epi16(units, _mm_set1_epi16(u'\'')))),
        _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi16(units, _mm_set1_epi16(u'"')),
                         _mm_cmpeq_epi16(units, _mm_set1_epi16(u'<'))),
            _mm_cmpeq_epi16(_mm_or_si128(units, _mm_set1_epi16(1)), _mm_set1_epi16(0x2029))));
    return static_cast<unsigned>(_mm_movemask_epi8(suspect));
}
#endif
