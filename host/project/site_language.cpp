/*
 * Checks language tags and stores the language in the project archive, where a mark tells whether
 * it is there. Reading must follow the order of writing, mark then text.
 */
#include "host/project/site_language.h"

#include <cstring>

#include "platform/archive.h"

namespace {

constexpr char kSiteMark[4] = {'S', 'I', 'T', 'E'};
constexpr char kProjectEnd[4] = {'P', 'E', 'N', 'D'};

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool IsLanguageTag(const std::string& text) {
    size_t start = 0;
    for (bool first = true;; first = false) {
        size_t end = text.find('-', start);
        if (end == std::string::npos) end = text.size();
        const size_t length = end - start;
        // An empty part has length 0 and fails, so "en-" and "de--CH" are refused; "e" is too
        // short for the first part.
        if (length < (first ? 2u : 1u) || length > 8) return false;
        for (size_t i = start; i < end; ++i)
            if (!IsAlpha(text[i]) && (first || !IsDigit(text[i]))) return false;
        if (end == text.size()) return true;
        start = end + 1;
    }
}

void WriteSiteLanguage(CArchive& archive, const std::string& language) {
    if (language == kDefaultSiteLanguage) return;
    archive.Write(kSiteMark, sizeof kSiteMark);
    archive << CString::FromUtf8(language);
}

bool ReadSiteLanguageAndEnd(CArchive& archive, std::string& language) {
    char mark[4];
    archive.Read(mark, sizeof mark);
    language = kDefaultSiteLanguage;
    if (std::memcmp(mark, kSiteMark, sizeof mark) == 0) {
        CString text;
        archive >> text;
        language = text.ToUtf8();
        // After the text the next mark is read into the same buffer, so the last line tests for
        // the end in both cases.
        archive.Read(mark, sizeof mark);
    }
    return std::memcmp(mark, kProjectEnd, sizeof mark) == 0;
}
