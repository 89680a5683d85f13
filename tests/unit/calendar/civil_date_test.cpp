/*
 * Checks arithmetic on plain year, month and day values: leap years and month lengths, the count
 * of days from 1970-01-01 and back, weekdays, and the ISO text form. The tables sit where the
 * Gregorian rules change, such as centuries, the end of February and the turn of a year.
 */
#include "calendar/civil_date.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CivilDate, LeapYearsAndMonthLengths) {
    const struct {
        int year;
        int february;
        const char* why;
    } cases[] = {
        {2024, 29, "divisible by 4"},
        {2023, 28, ""},
        {1900, 28, "a century"},
        {2000, 29, "a century divisible by 400"},
        {2100, 28, "a century"},
        {2400, 29, "a century divisible by 400"},
        {4, 29, "the proleptic calendar reaches back"},
        {0, 29, "year 0 (1 BC) is divisible by 400"},
    };
    // Four answers must agree on each year: the leap test, February's length, its last day being
    // real and the day after it not.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + " " + c.why);
        EXPECT_EQ(c.february == 29, IsLeapYear(c.year));
        EXPECT_EQ(c.february, DaysInMonth(c.year, 2));
        EXPECT_TRUE(IsRealDate({c.year, 2, c.february}));
        EXPECT_FALSE(IsRealDate({c.year, 2, c.february + 1}));
    }
    for (int month : {4, 6, 9, 11}) EXPECT_EQ(30, DaysInMonth(2027, month)) << month;
    for (int month : {1, 3, 5, 7, 8, 10, 12}) EXPECT_EQ(31, DaysInMonth(2027, month)) << month;
    for (CivilDate nonsense : {CivilDate{2027, 0, 1}, CivilDate{2027, 13, 1}, CivilDate{2027, 1, 0}})
        EXPECT_FALSE(IsRealDate(nonsense)) << FormatIsoDate(nonsense);
}

TEST(CivilDate, DayNumbersWeekdaysAndAddingDays) {
    // Day 0 is 1970-01-01, a Thursday, and earlier dates are negative. 20885 is 7 * 2983 + 4, so
    // 2027-03-08 falls four weekdays after Thursday, on a Monday.
    const struct {
        CivilDate date;
        int64_t dayNumber;
        Weekday weekday;
    } cases[] = {
        {{1970, 1, 1}, 0, Weekday::Thursday},
        {{1969, 12, 31}, -1, Weekday::Wednesday},
        {{1900, 3, 1}, -25508, Weekday::Thursday},
        {{2000, 2, 29}, 11016, Weekday::Tuesday},
        {{2000, 3, 1}, 11017, Weekday::Wednesday},
        {{2027, 3, 8}, 20885, Weekday::Monday},
        {{2027, 3, 14}, 20891, Weekday::Sunday},
        {{2100, 3, 1}, 47541, Weekday::Monday},
        {{1, 1, 1}, -719162, Weekday::Monday},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(FormatIsoDate(c.date));
        EXPECT_EQ(c.dayNumber, DayNumber(c.date));
        EXPECT_EQ(c.date, DateOfDayNumber(c.dayNumber));
        EXPECT_EQ(c.weekday, WeekdayOf(c.date));
    }
    // Across the leap day, or the day that is none, and the turn of a year.
    EXPECT_EQ((CivilDate{2100, 3, 1}), AddDays({2100, 2, 28}, 1));
    EXPECT_EQ((CivilDate{2000, 2, 29}), AddDays({2000, 2, 28}, 1));
    EXPECT_EQ((CivilDate{1900, 2, 28}), AddDays({1900, 3, 1}, -1));
    EXPECT_EQ((CivilDate{2027, 1, 1}), AddDays({2026, 12, 31}, 1));
    EXPECT_EQ((CivilDate{2028, 3, 8}), AddDays({2027, 3, 8}, 366)) << "2028 has a 29 February";
    // A day beyond the month counts on, as the browser's date does.
    EXPECT_EQ(DayNumber({2024, 3, 1}), DayNumber({2024, 2, 30}));
    // Day 0 of March is the day before 1 March, here the leap day.
    EXPECT_EQ(DayNumber({2024, 2, 29}), DayNumber({2024, 3, 0}));
    EXPECT_EQ((CivilDate{2028, 1, 1}), FirstOfNextMonth({2027, 12, 31}));
    EXPECT_EQ((CivilDate{2027, 3, 1}), FirstOfNextMonth({2027, 2, 14}));
    // Rounds down, where C++ division rounds towards zero: -1 / 7 would be 0 and -8 / 7 would be
    // -1.
    EXPECT_EQ(-1, FloorDiv(-1, 7));
    EXPECT_EQ(-2, FloorDiv(-8, 7));
    EXPECT_EQ(1, FloorDiv(7, 7));
}

TEST(CivilDate, ReadsAndWritesTheIsoForm) {
    // One variable goes through all the readings, so the last check can see whether a refused text
    // changed it.
    CivilDate date;
    EXPECT_TRUE(ReadIsoDate("2000-02-29", date));
    EXPECT_EQ((CivilDate{2000, 2, 29}), date);
    EXPECT_EQ("2000-02-29", FormatIsoDate(date));
    EXPECT_EQ("0099-01-05", FormatIsoDate({99, 1, 5}));
    // The right shape is not enough, the day must exist; and year 0000 is refused as text although
    // IsRealDate takes year 0.
    for (const char* text : {"1900-02-29", "2100-02-29", "2027-13-01", "0000-01-01", "2027-1-01",
                             "2027-01-01T10:00", "20270101", "+027-01-01", "2027-01-0x", ""}) {
        EXPECT_FALSE(ReadIsoDate(text, date)) << text;
    }
    EXPECT_EQ((CivilDate{2000, 2, 29}), date) << "a text that is no date leaves the date alone";
}

}  // namespace
