// How the visitor's browser reads the start or end of an event: FullCalendar 6.1.4 parses
// only its ISO 8601 forms and drops, without a word, an event whose start it cannot read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The forms to tell a designer about.
inline constexpr const char* kDateForms =
    "YYYY-MM-DD, YYYY-MM-DDTHH:MM[:SS] or YYYY-MM-DD HH:MM[:SS]";

struct DateReading {
    enum class Outcome {
        Exact,   // read as written
        Moved,   // read, but as another moment than written: a day or month out of range, no
                 // day at all ("2024-03"), a two-digit year ("0024" is 1924)
        Unread,  // not one of the forms: an event's start drops the event, an end is ignored
    };
    Outcome outcome = Outcome::Unread;
    // Exact and Moved: the moment read, "YYYY-MM-DD" without a time, else "YYYY-MM-DD HH:MM"
    // with ":SS" when it has seconds, and the offset as written when one was.
    std::string readAs;
    bool hasTime = false;
    // The offset from UTC in minutes when the text named one ("Z", "+02:00").
    std::optional<int> offsetMinutes;
    // Milliseconds from 1970-01-01 of the moment read, counted as UTC: comparable between two
    // readings that both have an offset or both have none.
    int64_t millis = 0;
};

// Reads text as FullCalendar reads an event's start or end (the date, "T" and the time).
DateReading ReadEventDate(std::string_view text);

// The text FullCalendar gets for an event's start or end: the date, and "T" and the time when
// there is a time.
std::string JoinDateAndTime(std::string_view date, std::string_view time);
