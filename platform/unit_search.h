// Searching UTF-16 text eight units at a time, for the readers and writers that go through
// long texts: outlines, local files, event records. Inline, so each layer's loops keep them.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The first unit in [from, end) equal to a or to b; end when there is none.
inline const char16_t* FindEither(const char16_t* from, const char16_t* end, char16_t a,
                                  char16_t b) {
#if defined(__SSE2__)
    const __m128i wantA = _mm_set1_epi16(static_cast<short>(a));
    const __m128i wantB = _mm_set1_epi16(static_cast<short>(b));
    for (; end - from >= 8; from += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const int hits = _mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi16(units, wantA), _mm_cmpeq_epi16(units, wantB)));
        if (hits) return from + (__builtin_ctz(static_cast<unsigned>(hits)) >> 1);
    }
#endif
    for (; from < end; ++from)
        if (*from == a || *from == b) return from;
    return end;
}

// Bit i set when units[i] (i < count, count at most 64) is a or b: for texts that are split at
// many places, which a scan per place would go over again and again.
inline uint64_t UnitMask(const char16_t* units, size_t count, char16_t a, char16_t b) {
    uint64_t mask = 0;
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i wantA = _mm_set1_epi16(static_cast<short>(a));
    const __m128i wantB = _mm_set1_epi16(static_cast<short>(b));
    for (; i + 16 <= count; i += 16) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i + 8));
        const __m128i hits = _mm_packs_epi16(
            _mm_or_si128(_mm_cmpeq_epi16(low, wantA), _mm_cmpeq_epi16(low, wantB)),
            _mm_or_si128(_mm_cmpeq_epi16(high, wantA), _mm_cmpeq_epi16(high, wantB)));
        mask |= static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hits))) << i;
    }
    // Most records end in a short run: eight more at once leaves at most seven one by one.
    if (i + 8 <= count) {
        const __m128i part = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
        const __m128i hits = _mm_packs_epi16(
            _mm_or_si128(_mm_cmpeq_epi16(part, wantA), _mm_cmpeq_epi16(part, wantB)),
            _mm_setzero_si128());
        mask |= static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hits))) << i;
        i += 8;
    }
#endif
    for (; i < count; ++i)
        if (units[i] == a || units[i] == b) mask |= uint64_t{1} << i;
    return mask;
}

// The first unit in [from, end) equal to a; end when there is none.
inline const char16_t* FindUnit(const char16_t* from, const char16_t* end, char16_t a) {
    return FindEither(from, end, a, a);
}

#if defined(__SANITIZE_ADDRESS__)
#define DAYLOOM_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DAYLOOM_ADDRESS_SANITIZER 1
#endif
#endif

// The number of units before text's terminating NUL.
inline size_t TerminatedLength(const char16_t* text) {
    const char16_t* at = text;
#if defined(__SSE2__) && !defined(DAYLOOM_ADDRESS_SANITIZER)
    // Aligned loads never reach into the next page, so reading the whole block that holds the
    // terminator is safe; the sanitizer, which checks every byte, gets the plain loop.
    if ((reinterpret_cast<uintptr_t>(at) & 1) == 0) {
        const __m128i zero = _mm_setzero_si128();
        const auto* block =
            reinterpret_cast<const __m128i*>(reinterpret_cast<uintptr_t>(at) & ~uintptr_t{15});
        const unsigned skip = static_cast<unsigned>(reinterpret_cast<uintptr_t>(at) & 15);
        unsigned hits =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_load_si128(block), zero)));
        hits &= ~0u << skip;  // the units before the text
        while (hits == 0) {
            ++block;
            hits = static_cast<unsigned>(
                _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_load_si128(block), zero)));
        }
        const char* found = reinterpret_cast<const char*>(block) + __builtin_ctz(hits);
        return static_cast<size_t>(found - reinterpret_cast<const char*>(text)) / 2;
    }
#endif
    while (*at) ++at;
    return static_cast<size_t>(at - text);
}
