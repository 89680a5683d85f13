// The conversions between UTF-8 and UTF-16 and CString::AppendWritten: what writes long texts.
// Built as C++23 for the strings' resize_and_overwrite, which lets a writer fill a string's
// storage without having it filled with zeros first. ASCII, most of what is converted, goes
// sixteen units at a time.
#include <algorithm>
#include <cstring>

#include "platform/cstring.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Grows text by at most `most` units that write puts into its storage (returning how many).
template <typename Text, typename Write>
void Overwrite(Text& text, size_t most, Write write) {
    const size_t before = text.size();
#if defined(__cpp_lib_string_resize_and_overwrite)
    text.resize_and_overwrite(before + most,
                              [&](auto* units, size_t) { return before + write(units + before); });
#else
    text.resize(before + most);
    text.resize(before + write(text.data() + before));
#endif
}

// Decodes utf8 into out (room for utf8.size() units); returns the units written and clears
// valid at the first byte that is no part of a well-formed sequence.
size_t DecodeUtf8(std::string_view utf8, char16_t* out, bool& valid) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t n = utf8.size();
    char16_t* const start = out;
    size_t i = 0;
    while (i < n) {
#if defined(__SSE2__)
        if (i + 16 <= n) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
            if (_mm_movemask_epi8(block) == 0) {
                const __m128i zero = _mm_setzero_si128();
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(block, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8),
                                 _mm_unpackhi_epi8(block, zero));
                out += 16;
                i += 16;
                continue;
            }
        }
#endif
        const unsigned char c = bytes[i];
        if (c < 0x80) {
            *out++ = c;
            ++i;
            continue;
        }
        const int extra = c >= 0xC2 && c <= 0xDF   ? 1
                          : c >= 0xE0 && c <= 0xEF ? 2
                          : c >= 0xF0 && c <= 0xF4 ? 3
                                                   : 0;
        char32_t cp = extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = extra > 0 && i + static_cast<size_t>(extra) < n;
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char cc = bytes[i + static_cast<size_t>(k)];
            ok = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (ok) {
            const bool overlong = (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
            const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
            if (overlong || surrogate || cp > 0x10FFFF) ok = false;
        }
        if (!ok) {
            valid = false;
            *out++ = u'\uFFFD';
            ++i;
            continue;
        }
        if (cp < 0x10000) {
            *out++ = static_cast<char16_t>(cp);
        } else {
            cp -= 0x10000;
            *out++ = static_cast<char16_t>(0xD800 + (cp >> 10));
            *out++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        }
        i += static_cast<size_t>(extra) + 1;
    }
    return static_cast<size_t>(out - start);
}

// The code point at text[i] (a pair as one, a lone surrogate as U+FFFD); i moves past it.
char32_t CodePointAt(std::u16string_view text, size_t& i) {
    char32_t cp = text[i++];
    if (cp >= 0xD800 && cp <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF)
        return 0x10000 + ((cp - 0xD800) << 10) + (text[i++] - 0xDC00);
    return cp >= 0xD800 && cp <= 0xDFFF ? 0xFFFD : cp;
}

size_t Utf8Size(char32_t cp) { return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4; }

// Eight units below 0x80 at text + i.
bool AsciiBlock(std::u16string_view text, size_t i) {
#if defined(__SSE2__)
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    const __m128i high = _mm_and_si128(units, _mm_set1_epi16(static_cast<short>(0xFF80)));
    return _mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) == 0xFFFF;
#else
    (void)text;
    (void)i;
    return false;
#endif
}

}  // namespace

void CString::AppendWritten(size_t most, Writer write, void* context) {
    Overwrite(text_, most, [&](char16_t* room) { return write(context, room, most); });
}

std::u16string Utf8ToUtf16(std::string_view utf8, bool* valid) {
    std::u16string text;
    bool ok = true;
    Overwrite(text, utf8.size(), [&](char16_t* room) { return DecodeUtf8(utf8, room, ok); });
    if (valid) *valid = ok;
    return text;
}

CString CString::FromUtf8(std::string_view utf8) { return CString(Utf8ToUtf16(utf8)); }

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    AppendUtf8(out, text);
    return out;
}

char* WriteUtf8(char* out, std::u16string_view text) {
    auto* at = reinterpret_cast<unsigned char*>(out);
    for (size_t i = 0; i < text.size();) {
#if defined(__SSE2__)
        if (i + 16 <= text.size()) {
            const auto* units = reinterpret_cast<const __m128i*>(text.data() + i);
            const __m128i low = _mm_loadu_si128(units), high = _mm_loadu_si128(units + 1);
            const __m128i beyond = _mm_and_si128(_mm_or_si128(low, high),
                                                 _mm_set1_epi16(static_cast<short>(0xFF80)));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(beyond, _mm_setzero_si128())) == 0xFFFF) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(at), _mm_packus_epi16(low, high));
                at += 16;
                i += 16;
                continue;
            }
        }
        if (i + 8 <= text.size() && AsciiBlock(text, i)) {
            const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(at), _mm_packus_epi16(units, units));
            at += 8;
            i += 8;
            continue;
        }
#endif
        if (text[i] < 0x80) {
            *at++ = static_cast<unsigned char>(text[i++]);
            continue;
        }
        const char32_t cp = CodePointAt(text, i);
        if (cp < 0x800) {
            *at++ = static_cast<unsigned char>(0xC0 | (cp >> 6));
            *at++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            *at++ = static_cast<unsigned char>(0xE0 | (cp >> 12));
            *at++ = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
            *at++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        } else {
            *at++ = static_cast<unsigned char>(0xF0 | (cp >> 18));
            *at++ = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
            *at++ = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
            *at++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        }
    }
    return reinterpret_cast<char*>(at);
}

void AppendUtf8(std::string& out, std::u16string_view text) {
    // A block at a time, each written once into room for its most: no pass to measure it, and
    // out holds at most one block's room more than its text.
    constexpr size_t kBlock = 4096;
    // A short text that out has no room for at its most is measured first, so that one that
    // fits out's own storage as it is stays there.
    if (text.size() <= 16 && out.capacity() - out.size() < kUtf8Room * text.size()) {
        size_t size = 0;
        for (size_t i = 0; i < text.size();) size += Utf8Size(CodePointAt(text, i));
        Overwrite(out, size, [&](char* room) {
            return static_cast<size_t>(WriteUtf8(room, text) - room);
        });
        return;
    }
    while (!text.empty()) {
        size_t size = std::min(text.size(), kBlock);
        // A surrogate pair stays in one block.
        if (size < text.size() && text[size - 1] >= 0xD800 && text[size - 1] <= 0xDBFF) ++size;
        const std::u16string_view block = text.substr(0, size);
        Overwrite(out, kUtf8Room * block.size(), [&](char* room) {
            return static_cast<size_t>(WriteUtf8(room, block) - room);
        });
        text.remove_prefix(size);
    }
}

std::string CString::ToUtf8() const { return ::ToUtf8(text_); }
