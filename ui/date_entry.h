// What the Event editor says of a date typed into one of its boxes when the box is left: the
// visitor's calendar reads YYYY-MM-DD only, so another form of a date is named with the ISO
// form to put in its place. No window here.
#pragma once

#include <string>
#include <string_view>

struct DateEntryCheck {
    bool reads = true;       // empty, or YYYY-MM-DD (a time after it is the box's own affair)
    std::string problem;     // why not: "is no date the calendar reads (it reads YYYY-MM-DD)"
    std::string suggestion;  // the ISO form of the one date meant, when there is one
};

// Reads the forms designers type: 2026-3-4, 2026/03/04, 20261231 (year first); 31/12/2026,
// 31.12.2026, 12/31/2026 (year last: day first unless only the month-first reading is a
// date; a dotted date is day first; 03/04/2026 could be either, and both are named).
DateEntryCheck CheckDateEntry(std::string_view typed);
