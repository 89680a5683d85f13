// Settings checked where they are typed (`set`, the one-calendar `publish`, the property
// sheet's OK): the report's lines about the settings just changed, and whether one of them
// leaves the visitor without a calendar, which is refused unless the designer insists.
#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/settings_table.h"

class Report;

struct TypedSettingsVerdict {
    std::vector<std::string> lines;  // the report's warnings and notes on the settings named
    bool leavesNoCalendar = false;   // one of those warnings ends in no calendar at all
};

// The lines of report about the calendar calendarId whose subject is one of names.
TypedSettingsVerdict CheckTypedSettings(const Report& report, const std::string& calendarId,
                                        const std::vector<std::string>& names);
// The lines about calendarId that changing the settings names caused: those of after that
// before did not have (a colour pair that now reads worse, a file that is now read), and those
// whose subject names one of the settings (a colour pair names both its colours).
TypedSettingsVerdict CheckTypedSettings(const Report& before, const Report& after,
                                        const std::string& calendarId,
                                        const std::vector<std::string>& names);

// The values of the settings that assignments (NAME=VALUE) name, taken before they are
// applied; ChangedNames tells which of them the assignments changed.
struct TypedBefore {
    std::vector<std::pair<std::string, std::string>> values;  // name, text form
};
TypedBefore ValuesBefore(std::span<const Setting> table, CSitewrightExtension& calendar,
                         const std::vector<std::string>& assignments);
std::vector<std::string> ChangedNames(const TypedBefore& before, std::span<const Setting> table,
                                      CSitewrightExtension& calendar);

// The warnings of after that before does not have: what an edit of many settings at once
// (the property sheet) brought.
std::vector<std::string> NewWarnings(const Report& before, const Report& after);

// What `set` and `publish` say when they refuse: the lines above, then how to insist.
inline constexpr const char* kRefusedHint =
    "after this the visitor sees no calendar at all; nothing was changed (give --force to "
    "keep the value all the same)";
