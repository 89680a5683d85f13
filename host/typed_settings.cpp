/*
 * Picks out of a report the lines about settings the user has just typed for one calendar, and
 * notes whether one of them means that no calendar shows. The caller's list of names, which
 * AssignedNames can take from NAME=VALUE texts, decides which lines count.
 */
#include "host/typed_settings.h"

#include <algorithm>

#include "host/report.h"

namespace {

// Compared with the end of a line exactly, so it must keep the same wording as the report's
// warning.
constexpr std::string_view kNoCalendar = "the visitor sees no calendar at all";

}  // namespace

TypedSettingsVerdict CheckTypedSettings(const Report& report, const std::string& calendarId,
                                        const std::vector<std::string>& names) {
    TypedSettingsVerdict verdict;
    for (const std::string& line : report.lines()) {
        for (const char* kind : {"warning: ", "note: "}) {
            const std::string prefix = kind + calendarId + ": ";
            if (line.rfind(prefix, 0) != 0) continue;
            const size_t end = line.find(": ", prefix.size());
            if (end == std::string::npos) continue;
            // For calendar "c1", the line "warning: c1: weekStart: ..." gives the subject
            // "weekStart".
            const std::string subject = line.substr(prefix.size(), end - prefix.size());
            if (std::find(names.begin(), names.end(), subject) == names.end()) continue;
            verdict.lines.push_back(line);
            // The first letter tells "warning: " from "note: "; a note never sets the flag.
            if (kind[0] == 'w' && line.ends_with(kNoCalendar)) verdict.leavesNoCalendar = true;
        }
    }
    return verdict;
}

std::vector<std::string> AssignedNames(const std::vector<std::string>& assignments) {
    std::vector<std::string> names;
    // Without "=" find gives npos, and substr then takes the whole text as the name.
    for (const std::string& assignment : assignments)
        names.push_back(assignment.substr(0, assignment.find('=')));
    return names;
}
