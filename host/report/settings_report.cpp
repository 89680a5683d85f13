/*
 * Goes through a calendar's settings and warns of values that the page or FullCalendar will not
 * take as typed. One loop over the library's table sends text settings to a check of their own,
 * chosen by name or by whether the setting lists words, and compares plain numbers with their
 * choices. The checks write straight into the report and return nothing; a value without a fault
 * leaves no line. Where a name is unknown, the warning suggests near ones drawn from the same
 * table, so the table decides both what is accepted and what is proposed.
 */
#include "host/report/settings_report.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string_view>
#include <vector>

#include "calendar/nearest_names.h"
#include "host/events/event_dates.h"
#include "host/library/library.h"
#include "host/library/setting_text.h"
#include "host/report/report.h"
#include "host/report/language_names.h"

namespace {

constexpr const char* kNoCalendar = "the visitor sees no calendar at all";

// The lambda takes unsigned char because tolower is undefined for negative values, which bytes
// outside ASCII can be as plain char.
std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Lists number and name together, as in "0 None, 1 Weekly", so the reader can match the stored
// number to a choice.
std::string ChoiceList(const Setting& setting) {
    std::string list;
    for (const SettingChoice& choice : setting.choices)
        list += (list.empty() ? "" : ", ") + std::to_string(choice.number) + " " + choice.name;
    return list;
}

// What the page makes of a number that is none of its setting's choices: the library's
// generators say it.
std::string NumberEffect(const ExtensionLibrary& library, const Setting& setting, int value) {
    CString effect;
    library.DescribeNumberEffect(setting.name, value, &effect);
    return effect.ToUtf8();
}

// An empty text passes, so callers test the length as well.
bool AllOf(std::string_view text, int (*test)(int)) {
    return std::all_of(text.begin(), text.end(), [&](unsigned char c) { return test(c) != 0; });
}

// A well-formed language tag as the browser's Intl takes it (BCP 47): FullCalendar hands
// it over, and the browser stops the calendar on any other text.
bool IsLanguageTag(const std::string& tag) {
    // Each piece is stored before the end is tested, so parts has at least one entry and parts[0]
    // exists even for an empty tag. When no dash is left, substr clamps the oversized length to
    // the end of the text.
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        size_t dash = tag.find('-', start);
        parts.push_back(std::string_view(tag).substr(start, dash - start));
        if (dash == std::string::npos) break;
        start = dash + 1;
    }
    // i moves past each part that fits, in the fixed order language, script, region, variants,
    // extensions. "sr-Latn-RS" uses up all three parts and passes; "en_US" has no dash, so it is
    // one part with an underscore and fails at the language.
    size_t i = 0;
    auto alpha = [](std::string_view p, size_t lo, size_t hi) {
        return p.size() >= lo && p.size() <= hi && AllOf(p, isalpha);
    };
    auto alnum = [](std::string_view p, size_t lo, size_t hi) {
        return p.size() >= lo && p.size() <= hi && AllOf(p, isalnum);
    };
    // A language has 2, 3 or 5 to 8 letters; four letters are refused here, since that length is a
    // script's.
    if (!(alpha(parts[0], 2, 3) || alpha(parts[0], 5, 8))) return false;
    ++i;
    if (i < parts.size() && alpha(parts[i], 4, 4)) ++i;  // script
    if (i < parts.size() &&
        (alpha(parts[i], 2, 2) || (parts[i].size() == 3 && AllOf(parts[i], isdigit))))
        ++i;  // region
    while (i < parts.size() &&
           (alnum(parts[i], 5, 8) ||
            (parts[i].size() == 4 && std::isdigit(static_cast<unsigned char>(parts[i][0])) &&
             alnum(parts[i], 4, 4))))
        ++i;  // variants
    // Extensions and private use: a single character, then subtags of their own.
    while (i < parts.size() && parts[i].size() == 1 && alnum(parts[i], 1, 1)) {
        // After "x" subtags may be a single character, so the rest of the tag belongs to it. After
        // any other single character they need at least two, and the next single one starts a new
        // extension.
        const bool privateUse = std::tolower(static_cast<unsigned char>(parts[i][0])) == 'x';
        size_t subtags = 0;
        for (++i; i < parts.size() && alnum(parts[i], privateUse ? 1 : 2, 8) &&
                  !(parts[i].size() == 1 && !privateUse);
             ++i)
            ++subtags;
        // A single character must introduce something: "en-u" fails, while "en-u-ca-gregory"
        // counts two subtags and passes.
        if (subtags == 0) return false;
    }
    // A part left over fits no place in the order, so the tag is refused.
    return i == parts.size();
}

// FullCalendar looks a code up in lower case, then without its last "-part" while it has one.
void CheckLanguage(Report& report, const std::string& id, const Setting& setting,
                   const std::string& language) {
    // A code that matches a choice as typed needs no line; the lookups below are for the others.
    if (setting.ChoiceNamed(language)) return;
    const std::string subject = setting.name;
    const std::string stated = QuoteText(language) + " is not one of the " +
                               std::to_string(setting.choices.size()) + " language codes";
    // Follows FullCalendar's own fallback to tell what the visitor gets. "de-AT" is tried as
    // "de-at" and then as "de"; the first one among the choices is reported and ends the check.
    for (std::string code = Lowered(language);;) {
        if (const SettingChoice* choice = setting.ChoiceNamed(code)) {
            std::string text = stated + ": FullCalendar takes it as \"" + choice->name + "\"";
            if (code == "en") text += ", and the page loads the languages' file for nothing";
            return report.Warning(id, subject, text);
        }
        const size_t dash = code.rfind('-');
        if (dash == std::string::npos) break;
        code.erase(dash);
    }
    if (language.empty())
        return report.Warning(id, subject, "is empty: FullCalendar shows English");
    std::vector<std::string> codes;
    for (const SettingChoice& choice : setting.choices) codes.push_back(choice.name);
    // A language typed by its name gets its code; anything else the codes nearest to it.
    const std::vector<std::string> named = CodesNamed(language, codes);
    // The note comes before both warnings below, as either may lack a suggestion for want of the
    // names.
    if (const std::string missing = LanguageNamesMissing(); !missing.empty())
        report.Note(id, subject, "a language typed by its name is not looked up: " + missing);
    // This test must come before the milder warning: a malformed tag stops the calendar, while a
    // well-formed but unknown one only falls back to English.
    if (!IsLanguageTag(language))
        return report.Warning(id, subject,
                              stated + ", nor a language tag" + DidYouMean(named) +
                                  ": FullCalendar stops on it, and " + kNoCalendar);
    report.Warning(id, subject,
                   stated + DidYouMean(named.empty() ? NearestNames(language, codes) : named) +
                       ": FullCalendar shows English");
}

// The buttons and views of the toolbar: any name of any toolbar setting, in any of them.
void CheckToolbarNames(Report& report, const std::string& id, const Setting& setting,
                       const std::string& text, const std::vector<std::string>& known) {
    // Commas and spaces both separate names: "prev,next today" gives three. Two separators in a
    // row, as in "prev, next", give an empty name, which is skipped below.
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find_first_of(", ", start);
        if (end == std::string::npos) end = text.size();
        const std::string name = text.substr(start, end - start);
        start = end + 1;
        // The comparison is exact, so a name that differs only in case is reported too.
        if (name.empty() || std::find(known.begin(), known.end(), name) != known.end()) continue;
        report.Warning(id, setting.name,
                       QuoteText(name) + " is no view or button of FullCalendar" +
                           DidYouMean(NearestNames(name, known)) +
                           ": the toolbar shows an empty button that does nothing");
    }
}

void CheckInitialDate(Report& report, const std::string& id, const std::string& date) {
    if (date.empty()) return;
    // Only two outcomes are reported: a date that cannot be read, which stops the calendar, and
    // one read as another day, which opens it elsewhere. Any other reading is left without a line.
    const DateReading reading = ReadEventDate(date);
    if (reading.outcome == DateReading::Outcome::Unread)
        report.Warning(id, "initialDate",
                       QuoteText(date) + " is not a date FullCalendar reads (" + kDateForms +
                           DidYouMeanDate(date) + "): it stops, and " + kNoCalendar);
    else if (reading.outcome == DateReading::Outcome::Moved)
        report.Warning(id, "initialDate",
                       QuoteText(date) + " is read by FullCalendar as " + reading.readAs +
                           ": the calendar opens there");
}

// The view of narrow screens: one of FullCalendar's views (the names views takes), shown below
// a width some window has.
void CheckNarrowView(Report& report, const std::string& id, std::span<const Setting> table,
                     CSitewrightExtension& calendar) {
    // The table must hold narrowView, views and narrowWidth, since what FindSetting returns is
    // used directly.
    const std::string view = FindSetting(table, "narrowView")->Text(calendar)->ToUtf8();
    if (view.empty()) return;
    const Setting* views = FindSetting(table, "views");
    // The accepted names come from the words of the views setting, not from a list kept here, so
    // the two cannot drift apart.
    std::vector<std::string> names(views->words.begin(), views->words.end());
    if (std::find(names.begin(), names.end(), view) == names.end())
        return report.Warning(id, "narrowView",
                              QuoteText(view) + " is no view of FullCalendar" +
                                  DidYouMean(NearestNames(view, names)) +
                                  ": the page leaves it out, and narrow screens show the "
                                  "calendar's usual view");
    // Reached only with a known view: without one the width has no effect, and a warning about it
    // would mislead.
    const int width = *FindSetting(table, "narrowWidth")->Number(calendar);
    if (width <= 0)
        report.Warning(id, "narrowWidth",
                       std::to_string(width) +
                           " pixels: no window is narrower, and the visitor "
                           "never sees " +
                           QuoteText(view));
}

}  // namespace

void ReportSettings(Report& report, const std::string& id, const ExtensionLibrary& library,
                    CSitewrightExtension& calendar) {
    const std::span<const Setting> table = library.settings;
    // "title" is added by hand to the words gathered from the table. The list is complete before
    // the loop below starts, because a toolbar setting may use words that belong to a later one.
    std::vector<std::string> toolbarNames = {"title"};
    for (const Setting& setting : table)
        for (const char* word : setting.words) toolbarNames.push_back(word);

    for (const Setting& setting : table) {
        const std::string name = setting.name;
        // The source's own line tells of a data source outside the list.
        if (name == "dataSource") continue;
        if (const CString* text = setting.Text(calendar)) {
            // This stands apart from the chain below, so the date is checked whether or not the
            // setting lists words.
            if (name == "initialDate") CheckInitialDate(report, id, text->ToUtf8());
            if (!setting.words.empty())
                CheckToolbarNames(report, id, setting, text->ToUtf8(), toolbarNames);
            else if (name == "language")
                CheckLanguage(report, id, setting, text->ToUtf8());
            else if (name == "narrowView")
                CheckNarrowView(report, id, table, calendar);
            // A text setting is finished here and does not reach the number check.
            continue;
        }
        // Flags take any number (0 is off), so only plain numbers have choices to miss.
        const int* number =
            setting.kind == SettingKind::Number ? setting.Number(calendar) : nullptr;
        // A setting without choices accepts any number, so an empty list is passed over; otherwise
        // every value of it would be reported.
        if (number && !setting.choices.empty() && !setting.ChoiceOf(*number))
            report.Warning(id, name,
                           std::to_string(*number) + " is not one of its choices (" +
                               ChoiceList(setting) +
                               "): " + NumberEffect(library, setting, *number));
    }
}
