/*
 * Compares a calendar's language with the page it stands on and with its button captions, and
 * reports what does not match. Both reports first reduce the language setting to a code
 * FullCalendar takes, and stay silent when there is none. A different page language gives a note,
 * while English captions left in a calendar of another language give a warning. The settings are
 * only read here, and the findings go into the caller's Report.
 */
#include "host/report/caption_report.h"

#include <algorithm>
#include <cctype>

#include "host/report/language_names.h"
#include "host/report/report.h"
#include "host/library/setting_text.h"

namespace {

constexpr const char* kCaptions[] = {"buttonTextToday", "buttonTextMonth", "buttonTextWeek",
                                     "buttonTextDay", "buttonTextList"};

// The code FullCalendar takes for the language: in lower case, without its last "-part"
// while it has none of that name.
std::string TakenCode(const Setting& setting, std::string code) {
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Each pass drops one part from the end, so the longest name in the choices wins: "de-AT" is
    // tried as "de-at", then as "de". With no dash left the result is empty, which callers read as
    // "not taken".
    for (;;) {
        if (const SettingChoice* choice = setting.ChoiceNamed(code)) return choice->name;
        const size_t dash = code.rfind('-');
        if (dash == std::string::npos) return {};
        code.erase(dash);
    }
}

// The language of a tag, in lower case: "de" for "de-AT".
std::string PrimaryLanguage(const std::string& tag) {
    // Without a dash, find gives npos and substr keeps the whole tag.
    std::string language = tag.substr(0, tag.find('-'));
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return language;
}

}  // namespace

// The table must hold a "language" setting, as its entry is used without a null check; the two
// reports below need the same.
std::string TakenLanguage(std::span<const Setting> table, CSitewrightExtension& calendar) {
    const Setting* language = FindSetting(table, "language");
    return TakenCode(*language, language->Text(calendar)->ToUtf8());
}

void ReportPageLanguage(Report& report, const std::string& id, std::span<const Setting> table,
                        CSitewrightExtension& calendar, const std::string& pageLanguage) {
    const Setting* language = FindSetting(table, "language");
    // A code FullCalendar does not take has its own warning.
    const std::string code = TakenCode(*language, language->Text(calendar)->ToUtf8());
    // Only the primary languages count, so a "de-at" calendar on a "de" page gets no note.
    if (code.empty() || pageLanguage.empty() ||
        PrimaryLanguage(code) == PrimaryLanguage(pageLanguage))
        return;
    report.Note(
        id, "language",
        "the calendar is in " + LanguageName(code) + " (" + QuoteText(code) + ") on a page in " +
            LanguageName(PrimaryLanguage(pageLanguage)) + " (lang=" + QuoteText(pageLanguage) +
            "): screen readers read its words as " + LanguageName(PrimaryLanguage(pageLanguage)) +
            "; give the site the calendar's language ('swhost set PROJECT "
            "--site-language " +
            code + "') or the calendar the page's (language=" + PrimaryLanguage(pageLanguage) +
            ")");
}

void ReportCaptions(Report& report, const std::string& id, std::span<const Setting> table,
                    CSitewrightExtension& calendar) {
    const Setting* language = FindSetting(table, "language");
    const std::string code = TakenCode(*language, language->Text(calendar)->ToUtf8());
    if (code.empty() || code == "en" || code.starts_with("en-")) return;
    std::string english, clear;
    for (const char* name : kCaptions) {
        const Setting* caption = FindSetting(table, name);
        // Only a caption still equal to its default counts as English; one the designer has
        // changed is left out of both lists.
        if (*caption->Text(calendar) != caption->defaultText) continue;
        english += (english.empty() ? "" : ", ") + QuoteText(caption->Text(calendar)->ToUtf8());
        // Builds assignments with empty values, such as "buttonTextToday= buttonTextMonth=", for
        // the advice at the end of the warning.
        clear += std::string(clear.empty() ? "" : " ") + name + "=";
    }
    if (english.empty()) return;
    const std::string languageName = LanguageName(code);
    report.Warning(id, "language",
                   QuoteText(code) + " keeps the English captions " + english +
                       ": the visitor sees these English words on the buttons of a calendar in " +
                       languageName + "; empty captions show FullCalendar's own words in " +
                       languageName + " (" + clear + ")");
    // Reached only after a warning, since that is where the language name was needed.
    if (const std::string missing = LanguageNamesMissing(); !missing.empty())
        report.Note(id, "language", "the language is named by its code: " + missing);
}
