/*
 * Works out the span of dates around a calendar's initial date, or around today.
 */
#include "calendar/repeat_range.h"

namespace {

CivilDate YearsOn(const CivilDate& date, int years) {
    const CivilDate moved{date.year + years, date.month, date.day};
    // From 29 February into a common year, this adds 29 - 28 = 1 day to 28 February.
    return IsRealDate(moved) ? moved : AddDays({moved.year, moved.month, 28}, date.day - 28);
}

}  // namespace

std::optional<RepeatRange> RepeatRangeOf(std::string_view initialDate) {
    CivilDate day;
    if (initialDate.size() < 10 || !ReadIsoDate(initialDate.substr(0, 10), day)) {
        const std::optional<CivilDate> today = Today();
        if (!today) return std::nullopt;
        day = *today;
    }
    return RepeatRange{YearsOn(day, -1), YearsOn(day, 3)};
}
