// The civil date: a day of the proleptic Gregorian calendar, without a time or a zone, and the
// arithmetic every other part asks for (leap years, month lengths, weekdays, day counts).
//
// Years are counted as written (year 0 is 1 BC), months 1 to 12, days 1 to 31. Functions that
// take a date expect a real one (IsRealDate) unless they say otherwise.
//
//     const CivilDate last = AddDays({2027, 3, 1}, -1);   // 2027-02-28
//     WeekdayOf(last) == Weekday::Sunday
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Monday first, as RFC 5545 and ISO 8601 count the week; every table of weekdays follows it.
enum class Weekday { Monday, Tuesday, Wednesday, Thursday, Friday, Saturday, Sunday };

struct CivilDate {
    int year = 0;
    int month = 0;
    int day = 0;

    friend bool operator==(const CivilDate&, const CivilDate&) = default;
    friend auto operator<=>(const CivilDate&, const CivilDate&) = default;
};

bool IsLeapYear(int year);
// 28 to 31; month must be 1 to 12.
int DaysInMonth(int year, int month);
// A month of 1 to 12 and a day that month has; any year.
bool IsRealDate(const CivilDate& date);

// Days from 1970-01-01 (negative before it). The day may lie outside the month (0, 32): it
// counts on from the month's first day, as a date library's overflow does.
int64_t DayNumber(const CivilDate& date);
CivilDate DateOfDayNumber(int64_t dayNumber);
CivilDate AddDays(const CivilDate& date, int64_t days);
Weekday WeekdayOf(const CivilDate& date);
// The first day of the month after date's.
CivilDate FirstOfNextMonth(const CivilDate& date);

// The quotient rounded down, also for a negative a: FloorDiv(-1, 7) is -1.
int64_t FloorDiv(int64_t a, int64_t b);

// "2027-06-30"; a year beyond 9999 gets more digits.
std::string FormatIsoDate(const CivilDate& date);
// Exactly "YYYY-MM-DD" of a real date of the years 1 to 9999; false for anything else.
bool ReadIsoDate(std::string_view text, CivilDate& date);

// Today on the local clock, or the date DAYLOOM_TODAY (YYYY-MM-DD) or a test fixed
// (platform/local_date.h); nullopt when the clock gives none.
std::optional<CivilDate> Today();
