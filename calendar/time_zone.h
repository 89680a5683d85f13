// The calendar's time zone: an IANA name ("Europe/Berlin") as libical resolves it from the
// system's zone data (on Debian the tzdata files libical reads; the browser's Intl resolves
// the same names from its own copy, and a browser test holds the list against Chromium).
// One owner for the list offered, the check of a typed name, and what a wall time of a zone
// is: the settings, the General page, the page, the export and the report ask it.
//
//     if (!IsTimeZoneName("Europe/Berln")) ...   // refused, with NearestNames(TimeZoneNames())
//     ReadWallTime("Europe/Berlin", {2027, 3, 28}, 2 * 3600 + 30 * 60)->fit == WallFit::Skipped
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/civil_date.h"

// The values of the calendar's timesShownIn setting, as stored.
enum TimesShownIn : int {
    TimesInCalendarZone = 0,  // a club's 18:00 is 18:00 for every visitor
    TimesInVisitorZone = 1,   // each visitor sees the instant on the own clock
};

// Empty when the zones can be read; else why not ("libical cannot be used (...)"), and then
// there is no list and no name is known.
std::string TimeZonesMissing();

// The zones offered to choose from, one per country and region as the zone data lists them,
// in alphabetical order, with "UTC" first.
const std::vector<std::string>& TimeZoneNames();

// A name the zone data resolves: one of TimeZoneNames() or another name of one of them
// ("US/Eastern"); exact case, as the browser's Intl and libical take it.
bool IsTimeZoneName(std::string_view name);

// Seconds east of UTC in zone at the instant utcSeconds (seconds since 1970-01-01 UTC);
// nullopt for a zone that is not known.
std::optional<int> UtcOffsetAt(std::string_view zone, int64_t utcSeconds);

// How many times a wall-clock time happens on a day in a zone: once, never (the clocks
// jumped over it), or twice (the clocks went back over it).
enum class WallFit { Once, Skipped, Doubled };

struct WallTime {
    WallFit fit = WallFit::Once;
    // The instant the calendar takes it as, as RFC 5545 reads a local time and the page's
    // luxon library does: a skipped time with the offset before the jump (so 02:30 of a
    // jump from 02:00 to 03:00 shows as 03:30), a doubled time as its first occurrence.
    int64_t utcSeconds = 0;
    int offset = 0;  // seconds east of UTC at that instant: it shows at utcSeconds + offset
    // Skipped: the offset before the jump; Doubled: the offset of the second occurrence.
    int otherOffset = 0;
};

// The wall time secondOfDay (0 to 86399) of date in zone; nullopt for an unknown zone.
std::optional<WallTime> ReadWallTime(std::string_view zone, const CivilDate& date, int secondOfDay);

// "+01:00", "-04:00", "+05:45", "+00:00".
std::string FormatUtcOffset(int seconds);
