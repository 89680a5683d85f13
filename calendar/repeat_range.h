// The dates a calendar's page draws repeats in: from a year before the calendar's initial date
// (today when it has none, or one that is no date) to three years after. A local iCalendar
// file's series are drawn out over them when the page is published, and the report looks at a
// series' repeats in them.
//
//     RepeatRangeOf("2027-03-01")   // {2026-03-01, 2030-03-01}
#pragma once

#include <optional>
#include <string_view>

#include "calendar/civil_date.h"

struct RepeatRange {
    CivilDate first;  // the first day drawn
    CivilDate last;   // the last day drawn
};

// initialDate as stored: its first ten characters are read as YYYY-MM-DD. A 29 February a
// year on is 1 March. Nullopt when there is no initial date and the clock gives no today.
std::optional<RepeatRange> RepeatRangeOf(std::string_view initialDate);
