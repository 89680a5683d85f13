/*
 * Keeps one shared table of ICU's functions, set up on first use, and converts between UTF-8 and
 * UTF-16 through it. Both converters size their buffer for the worst case, then cut it to the
 * length ICU reports.
 */
#include "platform/icu_library.h"

namespace {

bool Resolve(SystemLibrary& library, IcuFunctions& table) {
    bool complete = true;
    DAYLOOM_ICU_FUNCTIONS(DAYLOOM_LIBRARY_RESOLVE)
    return complete;
}

LibraryFunctions<IcuFunctions>& Library() {
    // The library name carries the major version of the ICU headers compiled against.
    static LibraryFunctions<IcuFunctions> icu(
        "libicuuc.so." DAYLOOM_EXPANDED_TEXT(U_ICU_VERSION_MAJOR_NUM), Resolve);
    return icu;
}

}  // namespace

const IcuFunctions* Icu() { return Library().Table(); }

const std::string& IcuMissing() { return Library().Missing(); }

std::u16string IcuFromUtf8(const std::string& text) {
    const IcuFunctions* icu = Icu();
    if (!icu) return {};
    // UTF-8 never needs more UTF-16 units than it has bytes; the extra one leaves room for the
    // terminator.
    std::u16string out(text.size() + 1, u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    icu->u_strFromUTF8(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                       &length, text.data(), static_cast<int32_t>(text.size()), &status);
    out.resize(U_SUCCESS(status) ? static_cast<size_t>(length) : 0);
    return out;
}

std::string IcuToUtf8(const std::u16string& text) {
    const IcuFunctions* icu = Icu();
    if (!icu) return {};
    // A UTF-16 unit takes at most 3 bytes, and a surrogate pair 4 for its two units.
    std::string out(text.size() * 3 + 1, '\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    icu->u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &length,
                     reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()),
                     &status);
    out.resize(U_SUCCESS(status) ? static_cast<size_t>(length) : 0);
    return out;
}
