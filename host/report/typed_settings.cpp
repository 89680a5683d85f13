/*
 * Finds the lines of a finished report that concern certain settings by taking the text of the
 * lines apart, so it relies on the form "warning: ID: SUBJECT: text". Checking an edit takes two
 * steps around it: ValuesBefore must run before the assignments are applied and ChangedNames
 * afterwards, with the same settings table. The names that come out can then choose the lines to
 * show.
 */
#include "host/report/typed_settings.h"

#include <algorithm>

#include "host/report/report.h"
#include "host/library/setting_text.h"

namespace {

constexpr std::string_view kNoCalendar = "the visitor sees no calendar at all";

// True when the subject is one of names, or names one of them among its words ("textColor on
// backgroundColor").
bool NamesOneOf(const std::string& subject, const std::vector<std::string>& names) {
    if (std::find(names.begin(), names.end(), subject) != names.end()) return true;
    for (size_t at = 0; at < subject.size();) {
        // Compares whole words, so "textColor on backgroundColor" is tried as "textColor", "on"
        // and "backgroundColor". After the last word, at passes the end and the loop stops.
        size_t end = subject.find(' ', at);
        if (end == std::string::npos) end = subject.size();
        if (std::find(names.begin(), names.end(), subject.substr(at, end - at)) != names.end())
            return true;
        at = end + 1;
    }
    return false;
}

// The report's lines about calendarId for which keep(line, subject) holds.
template <typename Keep>
TypedSettingsVerdict LinesAbout(const Report& report, const std::string& calendarId, Keep keep) {
    TypedSettingsVerdict verdict;
    for (const std::string& line : report.lines()) {
        for (const char* kind : {"warning: ", "note: "}) {
            const std::string prefix = kind + calendarId + ": ";
            if (line.rfind(prefix, 0) != 0) continue;
            // The subject runs to the first ": " after the calendar's id: "warning: cal1:
            // timeZone: ..." gives "timeZone". A line without that second separator has no subject
            // and is left out.
            const size_t end = line.find(": ", prefix.size());
            if (end == std::string::npos) continue;
            if (!keep(line, line.substr(prefix.size(), end - prefix.size()))) continue;
            verdict.lines.push_back(line);
            // Only a warning that ends in exactly these words sets the flag, so rewording or
            // adding to the end of such a warning would stop it from counting.
            if (kind[0] == 'w' && line.ends_with(kNoCalendar)) verdict.leavesNoCalendar = true;
        }
    }
    return verdict;
}

}  // namespace

TypedSettingsVerdict CheckTypedSettings(const Report& report, const std::string& calendarId,
                                        const std::vector<std::string>& names) {
    return LinesAbout(report, calendarId, [&](const std::string&, const std::string& subject) {
        return std::find(names.begin(), names.end(), subject) != names.end();
    });
}

TypedSettingsVerdict CheckTypedSettings(const Report& before, const Report& after,
                                        const std::string& calendarId,
                                        const std::vector<std::string>& names) {
    const std::vector<std::string>& earlier = before.lines();
    return LinesAbout(after, calendarId, [&](const std::string& line, const std::string& subject) {
        // A line on a changed setting is kept even if the earlier report had it too. Other lines
        // are compared by their full text, so one whose wording changed counts as new.
        return NamesOneOf(subject, names) ||
               std::find(earlier.begin(), earlier.end(), line) == earlier.end();
    });
}

std::vector<std::string> NewWarnings(const Report& before, const Report& after) {
    std::vector<std::string> fresh;
    for (const std::string& line : after.lines())
        if (line.starts_with("warning: ") &&
            std::find(before.lines().begin(), before.lines().end(), line) == before.lines().end())
            fresh.push_back(line);
    return fresh;
}

TypedBefore ValuesBefore(std::span<const Setting> table, CSitewrightExtension& calendar,
                         const std::vector<std::string>& assignments) {
    TypedBefore before;
    for (const std::string& assignment : assignments) {
        // Text without "=" is taken whole as the name, since find then gives npos. Names the table
        // lacks are not recorded, which is why ChangedNames can use its lookup without a check.
        const std::string name = assignment.substr(0, assignment.find('='));
        if (const Setting* setting = FindSetting(table, name))
            before.values.emplace_back(name, SettingText(*setting, calendar));
    }
    return before;
}

std::vector<std::string> ChangedNames(const TypedBefore& before, std::span<const Setting> table,
                                      CSitewrightExtension& calendar) {
    std::vector<std::string> names;
    // A setting assigned twice was recorded twice, and the second condition lists it once. One
    // that was given the value it already had is not listed.
    for (const auto& [name, text] : before.values)
        if (SettingText(*FindSetting(table, name), calendar) != text &&
            std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    return names;
}
