/*
 * Names languages in both directions with ICU: from a code to its English name, and from a typed
 * name to the codes that bear it. Both ways turn the code into a locale id and ask for display
 * names, the second comparing the typed text with each code's names. Where ICU cannot be used, the
 * helpers give back the code, an empty name or "not the same", so the public functions need no
 * check of their own.
 */
#include "host/report/language_names.h"

#include <array>

#include "platform/icu_library.h"

namespace {

// ICU's locale id of a language tag ("zh-tw" is "zh_TW").
std::string LocaleId(const std::string& code) {
    const IcuFunctions* icu = Icu();
    if (!icu) return code;
    std::array<char, 128> id{};
    int32_t parsed = 0;
    UErrorCode status = U_ZERO_ERROR;
    icu->uloc_forLanguageTag(code.c_str(), id.data(), static_cast<int32_t>(id.size()), &parsed,
                             &status);
    // A code that ICU cannot parse is used as it stands.
    return U_SUCCESS(status) ? std::string(id.data()) : code;
}

// The name of the locale id, in the language of the locale id inLanguage.
std::u16string DisplayName(const std::string& id, const std::string& inLanguage) {
    const IcuFunctions* icu = Icu();
    if (!icu) return {};
    std::array<UChar, 256> name{};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = icu->uloc_getDisplayName(id.c_str(), inLanguage.c_str(), name.data(),
                                                    static_cast<int32_t>(name.size()), &status);
    // U_USING_DEFAULT_WARNING counts as success for ICU but means it fell back to its default
    // data, so it is refused as no name. A name too long for the buffer is a failure and comes out
    // empty, not cut short.
    if (U_FAILURE(status) || status == U_USING_DEFAULT_WARNING) return {};
    return std::u16string(reinterpret_cast<const char16_t*>(name.data()),
                          static_cast<size_t>(length));
}

bool SameIgnoringCase(const std::u16string& a, const std::u16string& b) {
    const IcuFunctions* icu = Icu();
    if (!icu) return false;
    UErrorCode status = U_ZERO_ERROR;
    // Two empty texts are not the same here, so an empty typed name cannot match a code that has
    // no name. The comparison stands before U_SUCCESS because it sets status.
    return !a.empty() &&
           icu->u_strCaseCompare(
               reinterpret_cast<const UChar*>(a.data()), static_cast<int32_t>(a.size()),
               reinterpret_cast<const UChar*>(b.data()), static_cast<int32_t>(b.size()),
               U_FOLD_CASE_DEFAULT, &status) == 0 &&
           U_SUCCESS(status);
}

std::u16string WithoutRegion(const std::u16string& name) {
    const size_t open = name.find(u" (");
    return open == std::u16string::npos ? name : name.substr(0, open);
}

}  // namespace

std::string LanguageNamesMissing() {
    const std::string& missing = IcuMissing();
    return missing.empty() ? missing : LibraryMissingText("ICU", missing);
}

std::string LanguageName(const std::string& code) {
    const std::string name = IcuToUtf8(DisplayName(LocaleId(code), "en"));
    return name.empty() ? code : name;
}

std::vector<std::string> CodesNamed(const std::string& name,
                                    const std::vector<std::string>& codes) {
    const std::u16string typed = IcuFromUtf8(name);
    std::vector<std::string> whole, partly;
    for (const std::string& code : codes) {
        const std::string id = LocaleId(code);
        bool inWhole = false, inPart = false;
        // The English name and the language's own are both tried. "chinese" against "Chinese
        // (Taiwan)" fails in whole but matches in part, once " (Taiwan)" is cut off.
        for (const std::u16string& known : {DisplayName(id, "en"), DisplayName(id, id)}) {
            inWhole = inWhole || SameIgnoringCase(typed, known);
            inPart = inPart || SameIgnoringCase(typed, WithoutRegion(known));
        }
        if (inWhole) whole.push_back(code);
        else if (inPart) partly.push_back(code);
    }
    // One whole match drops all partial ones: were "zh" listed beside "zh-cn" and "zh-tw",
    // "Chinese" would give "zh" alone.
    return whole.empty() ? partly : whole;
}
