// The site's language, a project setting: the published pages' <html lang>, which screen
// readers pronounce the page by. English unless the project says otherwise.
#pragma once

#include <string>

class CArchive;

inline constexpr const char* kDefaultSiteLanguage = "en";

// A language tag as BCP 47 spells it: a language of 2 to 8 letters, then subtags of 1 to 8
// letters or digits, joined by "-" ("en", "de-CH", "zh-Hant-TW").
bool IsLanguageTag(const std::string& text);

// In the project file the language stands after the pages as the mark "SITE" and a text, and
// only when it is not English, so a project without it keeps its bytes.
void WriteSiteLanguage(CArchive& archive, const std::string& language);
// Reads the mark that follows the pages: "SITE" and its text, then "PEND"; or "PEND" alone
// (the language is then English). False when neither mark is there.
bool ReadSiteLanguageAndEnd(CArchive& archive, std::string& language);
