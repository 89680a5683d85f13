/*
 * Converts Gregorian dates to day numbers counted from 1970-01-01 and back; adding days and
 * finding weekdays go through that number, while ISO text is read and written field by field.
 */
#include "calendar/civil_date.h"

#include <cstdio>

#include "platform/local_date.h"

namespace {

// On failure value may hold the digits read so far. There is no overflow check; the callers pass
// four digits at most.
bool Digits(std::string_view text, int& value) {
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return !text.empty();
}

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, as it indexes the table; IsRealDate checks it first.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsRealDate(const CivilDate& date) {
    return date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= DaysInMonth(date.year, date.month);
}

// Plain division rounds toward zero; this rounds down, so FloorDiv(-1, 400) is -1 and not 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// The days-from-civil algorithm: eras of 400 years, each 146097 days.
int64_t DayNumber(const CivilDate& date) {
    // Years start in March here, which puts the leap day last: 2024-02-29 belongs to year 2023.
    const int64_t y = int64_t{date.year} - (date.month <= 2);
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The offset makes 1970-01-01 day 0: era 4 gives 584388 and doe is 135080, together 719468.
    return era * 146097 + doe - 719468;
}

CivilDate DateOfDayNumber(int64_t dayNumber) {
    const int64_t z = dayNumber + 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing, so the era's last day, 146096, gives year 399 and
    // not 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    CivilDate date;
    date.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    date.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    date.year = static_cast<int>(yoe + era * 400 + (date.month <= 2));
    return date;
}

CivilDate AddDays(const CivilDate& date, int64_t days) {
    return DateOfDayNumber(DayNumber(date) + days);
}

// Monday is 0. Rounding down keeps earlier days in range: day -4 gives 6, a Sunday.
Weekday WeekdayOf(const CivilDate& date) {
    // 1970-01-01 was a Thursday.
    return static_cast<Weekday>(DayNumber(date) + 3 - FloorDiv(DayNumber(date) + 3, 7) * 7);
}

CivilDate FirstOfNextMonth(const CivilDate& date) {
    return date.month == 12 ? CivilDate{date.year + 1, 1, 1}
                            : CivilDate{date.year, date.month + 1, 1};
}

std::string FormatIsoDate(const CivilDate& date) {
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

bool ReadIsoDate(std::string_view text, CivilDate& date) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    // Read into a local first, so date is unchanged when the text is refused.
    CivilDate read;
    if (!Digits(text.substr(0, 4), read.year) || !Digits(text.substr(5, 2), read.month) ||
        !Digits(text.substr(8, 2), read.day) || read.year < 1 || !IsRealDate(read))
        return false;
    date = read;
    return true;
}

std::optional<CivilDate> Today() {
    CivilDate today;
    if (!GetLocalDate(today.year, today.month, today.day)) return std::nullopt;
    return today;
}
