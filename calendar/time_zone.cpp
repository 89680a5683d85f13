/*
 * Answers questions about time zones through libical: which names exist, which offset holds at an
 * instant, and which instant a local time means. FindZone turns both a malformed name and an
 * unusable libical into a null zone, which UtcOffsetAt passes on as nullopt. ReadWallTime rests on
 * UtcOffsetAt alone. The list of names is built on first use and kept.
 */
#include "calendar/time_zone.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/ical_library.h"
#include "platform/system_library.h"

namespace {

// Letters, digits, "_", "-" and "+" in parts separated by "/", each starting with a letter:
// libical takes a name as a path below the zone data's folder, so nothing else reaches it.
bool HasZoneNameForm(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    bool partStart = true;
    for (char c : name) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (partStart) {
            if (!letter) return false;
            partStart = false;
        } else if (c == '/') {
            partStart = true;
        } else if (!letter && !(c >= '0' && c <= '9') && c != '_' && c != '-' && c != '+') {
            return false;
        }
    }
    // A name ending in a slash, such as "Europe/", still waits for its next part and is refused.
    return !partStart;
}

icaltimezone* FindZone(std::string_view name) {
    if (!TimeZonesMissing().empty() || !HasZoneNameForm(name)) return nullptr;
    // The std::string supplies the terminating null that a string_view need not have. The zone
    // belongs to libical, so callers must not free it.
    return Ical().icaltimezone_get_builtin_timezone(std::string(name).c_str());
}

}  // namespace

std::string TimeZonesMissing() {
    const std::string& missing = IcalMissing();
    return missing.empty() ? std::string() : LibraryMissingText("libical", missing);
}

const std::vector<std::string>& TimeZoneNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        if (!TimeZonesMissing().empty()) return list;
        icalarray* zones = Ical().icaltimezone_get_builtin_timezones();
        for (size_t i = 0; zones && i < zones->num_elements; ++i) {
            auto* zone = static_cast<icaltimezone*>(Ical().icalarray_element_at(zones, i));
            if (const char* location = Ical().icaltimezone_get_location(zone))
                if (HasZoneNameForm(location)) list.emplace_back(location);
        }
        std::sort(list.begin(), list.end());
        // unique drops only neighbouring duplicates, so the sort comes first; "UTC" goes in
        // afterwards to stay at the front.
        list.erase(std::unique(list.begin(), list.end()), list.end());
        list.insert(list.begin(), "UTC");
        return list;
    }();
    return names;
}

bool IsTimeZoneName(std::string_view name) {
    const std::vector<std::string>& names = TimeZoneNames();
    if (std::find(names.begin(), names.end(), name) != names.end()) return true;
    return FindZone(name) != nullptr;
}

std::optional<int> UtcOffsetAt(std::string_view zoneName, int64_t utcSeconds) {
    icaltimezone* zone = FindZone(zoneName);
    if (!zone) return std::nullopt;
    icaltimetype instant = Ical().icaltime_from_timet_with_zone(
        static_cast<time_t>(utcSeconds), 0, Ical().icaltimezone_get_utc_timezone());
    int isDaylight = 0;
    return Ical().icaltimezone_get_utc_offset_of_utc_time(zone, &instant, &isDaylight);
}

std::optional<WallTime> ReadWallTime(std::string_view zone, const CivilDate& date,
                                     int secondOfDay) {
    const int64_t wall = DayNumber(date) * 86400 + secondOfDay;
    // The offsets a day before and a day after; a change of the clocks lies between them.
    const std::optional<int> before = UtcOffsetAt(zone, wall - 86400);
    const std::optional<int> after = UtcOffsetAt(zone, wall + 86400);
    if (!before || !after) return std::nullopt;
    // One candidate instant per offset; a candidate counts only if its own offset is in force at
    // that instant.
    const int64_t early = wall - *before, late = wall - *after;
    const bool earlyHolds = UtcOffsetAt(zone, early) == before;
    const bool lateHolds = UtcOffsetAt(zone, late) == after;
    WallTime time;
    // Berlin, 12:00 on 2027-03-28: before is 3600, after 7200. Both candidates, 11:00 and 10:00
    // UTC, lie past the change, so only late holds.
    if (*before == *after || (earlyHolds != lateHolds)) {
        time.utcSeconds = earlyHolds || *before == *after ? early : late;
        time.offset = time.otherOffset = earlyHolds || *before == *after ? *before : *after;
    } else if (earlyHolds) {
        // Berlin, 02:30 on 2027-10-31: 00:30 UTC at 7200 and 01:30 UTC at 3600 both hold, and the
        // smaller instant is taken.
        time.fit = WallFit::Doubled;
        const bool earlyFirst = early < late;
        time.utcSeconds = earlyFirst ? early : late;
        time.offset = earlyFirst ? *before : *after;
        time.otherOffset = earlyFirst ? *after : *before;
    } else {
        // Neither holds: 02:30 on 2027-03-28 gives early as 01:30 UTC, shown as 03:30 at the new
        // offset 7200.
        time.fit = WallFit::Skipped;
        time.utcSeconds = early;
        time.offset = *after;
        time.otherOffset = *before;
    }
    return time;
}

std::string FormatUtcOffset(int seconds) {
    // The sign is printed apart because the hours alone can lose it: -1800 gives magnitude 30 and
    // "-00:30".
    const int magnitude = std::abs(seconds) / 60;
    char text[16];
    std::snprintf(text, sizeof text, "%c%02d:%02d", seconds < 0 ? '-' : '+', magnitude / 60,
                  magnitude % 60);
    return text;
}
