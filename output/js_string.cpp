#include "output/js_string.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

bool IsHighSurrogate(char16_t ch) { return ch >= 0xD800 && ch <= 0xDBFF; }
bool IsLowSurrogate(char16_t ch) { return ch >= 0xDC00 && ch <= 0xDFFF; }

template <size_t N>
char16_t* Put(char16_t* out, const char16_t (&text)[N]) {
    for (size_t i = 0; i + 1 < N; ++i) out[i] = text[i];
    return out + N - 1;
}

// The escape of ch, one that NeedsEscape, written to out.
char16_t* PutEscape(char16_t* out, char16_t ch) {
    switch (ch) {
        case u'\\':
            return Put(out, u"\\\\");
        case u'\'':
            return Put(out, u"\\'");
        case u'"':
            return Put(out, u"\\\"");
        case u'\r':
            return Put(out, u"\\r");
        case u'\n':
            return Put(out, u"\\n");
        case u'<':
            return Put(out, u"\\x3C");
        default: {
            static constexpr char16_t kHex[] = u"0123456789ABCDEF";
            out = Put(out, u"\\u");
            for (int shift = 12; shift >= 0; shift -= 4) *out++ = kHex[(ch >> shift) & 0xF];
            return out;
        }
    }
}

// The unit at value[i], escaped when it must be; i moves past a well-formed pair, which is
// copied.
char16_t* WriteUnit(char16_t* out, std::u16string_view value, size_t& i) {
    const char16_t ch = value[i];
    if (!JsStringEscapes(ch)) {
        *out++ = ch;
        return out;
    }
    // A well-formed pair is ordinary text; only a lone half needs spelling out, since the
    // page's UTF-8 cannot carry it.
    if (IsHighSurrogate(ch) && i + 1 < value.size() && IsLowSurrogate(value[i + 1])) {
        *out++ = ch;
        *out++ = value[++i];
        return out;
    }
    return PutEscape(out, ch);
}

}  // namespace

char16_t* WriteJsStringContent(char16_t* out, std::u16string_view value) {
    size_t i = 0;
#if defined(__SSE2__)
    // Eight plain units at a time; a group that may hold one to escape goes unit by unit.
    bool plainBefore = false;  // the eight units before i were copied as they are
    while (i + 8 <= value.size()) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(value.data() + i));
        plainBefore = JsStringSuspectLanes(units) == 0;
        if (plainBefore) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), units);
            out += 8;
            i += 8;
            continue;
        }
        for (const size_t stop = i + 8; i < stop; ++i) out = WriteUnit(out, value, i);
    }
    // The last few units as the end of an eight that overlaps what was copied plain, when
    // they need no escape either: those before them are written again, as they were.
    const size_t left = value.size() - i;
    if (left > 0 && plainBefore) {
        const size_t from = value.size() - 8;
        const __m128i units =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(value.data() + from));
        if (JsStringSuspectLanes(units) == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out - (i - from)), units);
            return out + left;
        }
    }
#endif
    for (; i < value.size(); ++i) out = WriteUnit(out, value, i);
    return out;
}

namespace {

size_t WriteInto(void* context, char16_t* room, size_t) {
    const auto& value = *static_cast<const std::u16string_view*>(context);
    return static_cast<size_t>(WriteJsStringContent(room, value) - room);
}

}  // namespace

void AppendJsStringContent(CString& script, std::u16string_view value) {
    script.AppendWritten(JsStringRoom(value.size()), WriteInto, &value);
}
