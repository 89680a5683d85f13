/*
 * Checks zone names, the offset at an instant, the reading of a wall time and the text of an
 * offset against fixed tables. Offsets and wall times are two directions of one conversion:
 * UtcOffsetAt goes from UTC to the zone, ReadWallTime from the zone's clock back to UTC, where a
 * time may be missing or come twice. Both are tried on either side of the clock changes of 2027,
 * with offsets in seconds, positive east of UTC. The tests that look up zones first require
 * libical's zone data; the one on offset text is plain arithmetic and runs without it.
 */
#include "calendar/time_zone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/required_tool.h"

namespace {

#define REQUIRE_ZONES() REQUIRE_TOOL(TimeZonesMissing().empty(), "libical's time zones")

TEST(TimeZone, NamesOfferedAndTyped) {
    REQUIRE_ZONES();
    const std::vector<std::string>& names = TimeZoneNames();
    // Has to stop the test when it fails: front() and begin() + 1 below need a list that isn't
    // empty.
    ASSERT_GT(names.size(), 300u);
    EXPECT_EQ("UTC", names.front());
    // UTC stands first, out of its alphabetical place, so the order is checked from the second
    // name on.
    EXPECT_TRUE(std::is_sorted(names.begin() + 1, names.end()));
    const struct {
        const char* name;
        // Two separate answers: offered means listed in TimeZoneNames, known means accepted by
        // IsTimeZoneName. US/Eastern is known without being offered, so a check of typed names
        // against the list alone would refuse it.
        bool offered, known;
        const char* why;
    } cases[] = {
        {"Europe/Berlin", true, true, ""},
        {"America/New_York", true, true, ""},
        {"Asia/Tokyo", true, true, ""},
        {"America/Argentina/Buenos_Aires", true, true, "three parts"},
        {"US/Eastern", false, true, "another name of America/New_York"},
        {"europe/berlin", false, false, "names are read in their case"},
        {"Europe/Berln", false, false, ""},
        {"Mars/Olympus", false, false, ""},
        {"", false, false, "empty: floating times, no zone"},
        {"Europe/../Berlin", false, false, "a path, not a name"},
        {"/etc/localtime", false, false, "a path, not a name"},
        {"../../../../etc/passwd", false, false, "a path, not a name"},
        {"Europe/Berlin ", false, false, "a blank after it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.why);
        EXPECT_EQ(c.offered, std::find(names.begin(), names.end(), c.name) != names.end());
        EXPECT_EQ(c.known, IsTimeZoneName(c.name));
    }
}

TEST(TimeZone, OffsetsAcrossTheChangesOfTheClocks) {
    REQUIRE_ZONES();
    // 2027: Europe changes on 28 March and 31 October, the United States on 14 March and
    // 7 November; Tokyo keeps one offset.
    const struct {
        // The rows come in pairs, the hour before a change and the hour of it. New York's clocks
        // jump at 02:00 while at -5, which is 07:00 UTC, so 06 still gives -5 and 07 gives -4.
        const char* zone;
        const char* utc;  // "YYYY-MM-DD HH" of the instant
        int offsetHours;
    } cases[] = {
        {"Europe/Berlin", "2027-03-28 00", 1},     {"Europe/Berlin", "2027-03-28 01", 2},
        {"Europe/Berlin", "2027-10-31 00", 2},     {"Europe/Berlin", "2027-10-31 01", 1},
        {"America/New_York", "2027-03-14 06", -5}, {"America/New_York", "2027-03-14 07", -4},
        {"America/New_York", "2027-11-07 05", -4}, {"America/New_York", "2027-11-07 06", -5},
        {"Asia/Tokyo", "2027-07-01 00", 9},        {"UTC", "2027-07-01 00", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.utc);
        CivilDate date;
        ASSERT_TRUE(ReadIsoDate(std::string(c.utc).substr(0, 10), date));
        const int64_t instant = DayNumber(date) * 86400 + std::stoi(c.utc + 11) * 3600;
        EXPECT_EQ(c.offsetHours * 3600, UtcOffsetAt(c.zone, instant));
    }
    // No value, rather than 0, which would pass for UTC.
    EXPECT_EQ(std::nullopt, UtcOffsetAt("Mars/Olympus", 0));
}

TEST(TimeZone, WallTimesSkippedAndDoubled) {
    REQUIRE_ZONES();
    const int h = 3600;
    const struct {
        const char* zone;
        CivilDate date;
        int secondOfDay;
        // When the fit is Once both offsets are equal. For Skipped, offset is the one after the
        // jump and otherOffset the one before; for Doubled, offset belongs to the first of the two
        // instants and otherOffset to the second.
        WallFit fit;
        int shownAt;  // the wall time the instant shows at, seconds of the day
        int offset, otherOffset;
        const char* why;
    } cases[] = {
        {"Europe/Berlin",
         {2027, 3, 28},
         2 * h + 1800,
         WallFit::Skipped,
         3 * h + 1800,
         2 * h,
         h,
         "the clocks jump from 02:00 to 03:00"},
        {"Europe/Berlin", {2027, 3, 28}, 3 * h, WallFit::Once, 3 * h, 2 * h, 2 * h, "after"},
        {"Europe/Berlin",
         {2027, 3, 28},
         1 * h + 3599,
         WallFit::Once,
         1 * h + 3599,
         h,
         h,
         "the last second before"},
        {"Europe/Berlin",
         {2027, 10, 31},
         2 * h + 1800,
         WallFit::Doubled,
         2 * h + 1800,
         2 * h,
         h,
         "the clocks go back from 03:00 to 02:00: the first is summer time"},
        {"Europe/Berlin", {2027, 10, 31}, 3 * h, WallFit::Once, 3 * h, h, h, "after"},
        {"America/New_York",
         {2027, 3, 14},
         2 * h + 1800,
         WallFit::Skipped,
         3 * h + 1800,
         -4 * h,
         -5 * h,
         ""},
        {"America/New_York",
         {2027, 11, 7},
         1 * h + 1800,
         WallFit::Doubled,
         1 * h + 1800,
         -4 * h,
         -5 * h,
         ""},
        {"Asia/Tokyo", {2027, 3, 28}, 2 * h + 1800, WallFit::Once, 2 * h + 1800, 9 * h, 9 * h, ""},
        {"Europe/Berlin", {2027, 6, 1}, 18 * h, WallFit::Once, 18 * h, 2 * h, 2 * h, "summer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + FormatIsoDate(c.date) + " " + c.why);
        const std::optional<WallTime> time = ReadWallTime(c.zone, c.date, c.secondOfDay);
        ASSERT_TRUE(time);
        EXPECT_EQ(c.fit, time->fit);
        EXPECT_EQ(c.offset, time->offset);
        EXPECT_EQ(c.otherOffset, time->otherOffset);
        // Berlin's skipped 02:30, taken at the old +1, is 01:30 UTC, and the new +2 shows that as
        // 03:30. The doubled 02:30 at +2 is 00:30 UTC and shows unchanged.
        EXPECT_EQ(DayNumber(c.date) * 86400 + c.shownAt, time->utcSeconds + time->offset);
    }
    EXPECT_EQ(std::nullopt, ReadWallTime("Europe/Berln", {2027, 3, 28}, 0));
}

TEST(TimeZone, OffsetText) {
    EXPECT_EQ("+01:00", FormatUtcOffset(3600));
    EXPECT_EQ("-04:00", FormatUtcOffset(-4 * 3600));
    EXPECT_EQ("+05:45", FormatUtcOffset(5 * 3600 + 45 * 60));
    // The sign covers hours and minutes together: -12600 seconds is -03:30, where rounding the
    // hours down would give -04:30.
    EXPECT_EQ("-03:30", FormatUtcOffset(-(3 * 3600 + 1800)));
    EXPECT_EQ("+00:00", FormatUtcOffset(0));
}

}  // namespace
