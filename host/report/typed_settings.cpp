/*
 * Picks out of finished reports what concerns settings that were just typed. ValuesBefore must run
 * before the assignments are applied and ChangedNames after them; the names it gives can then
 * select report lines in CheckTypedSettings. NewWarnings needs no names, as it compares two whole
 * reports.
 */
#include "host/report/typed_settings.h"

#include <algorithm>

#include "host/report/report.h"
#include "host/library/setting_text.h"

namespace {

constexpr std::string_view kNoCalendar = "the visitor sees no calendar at all";

}  // namespace

TypedSettingsVerdict CheckTypedSettings(const Report& report, const std::string& calendarId,
                                        const std::vector<std::string>& names) {
    TypedSettingsVerdict verdict;
    for (const std::string& line : report.lines()) {
        // For calendar "c1" the line "warning: c1: language: ..." has the prefix "warning: c1: "
        // and the subject "language". A line without a second ": " has no subject and is skipped.
        for (const char* kind : {"warning: ", "note: "}) {
            const std::string prefix = kind + calendarId + ": ";
            if (line.rfind(prefix, 0) != 0) continue;
            const size_t end = line.find(": ", prefix.size());
            if (end == std::string::npos) continue;
            const std::string subject = line.substr(prefix.size(), end - prefix.size());
            if (std::find(names.begin(), names.end(), subject) == names.end()) continue;
            verdict.lines.push_back(line);
            // A note never sets this, and neither does a warning that has the words anywhere but
            // at its end.
            if (kind[0] == 'w' && line.ends_with(kNoCalendar)) verdict.leavesNoCalendar = true;
        }
    }
    return verdict;
}

std::vector<std::string> NewWarnings(const Report& before, const Report& after) {
    std::vector<std::string> fresh;
    // Lines are compared whole, so an old warning counts as new once a value quoted in it changes.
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
        // Without "=" the whole assignment is the name. Names not in the table are left out here,
        // which is why ChangedNames can use FindSetting's result untested, provided it gets the
        // same table.
        const std::string name = assignment.substr(0, assignment.find('='));
        if (const Setting* setting = FindSetting(table, name))
            before.values.emplace_back(name, SettingText(*setting, calendar));
    }
    return before;
}

std::vector<std::string> ChangedNames(const TypedBefore& before, std::span<const Setting> table,
                                      CSitewrightExtension& calendar) {
    std::vector<std::string> names;
    // A name assigned twice is stored twice but listed once, and one set to the value it already
    // had is not listed.
    for (const auto& [name, text] : before.values)
        if (SettingText(*FindSetting(table, name), calendar) != text &&
            std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    return names;
}
