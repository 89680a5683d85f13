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

// What a designer most likely meant by a date or time in a common local form, in the form
// FullCalendar reads: "06.03.2027" and "6-3-2027" (day first), "3/6/2027" (month first, or
// day first when the first number is above 12), "2027-3-6" and "2027/03/06" give
// "2027-03-06"; "9:30" gives "09:30". Nothing for any other text or a day that does not exist.
std::optional<std::string> LikelyDate(std::string_view text);
std::optional<std::string> LikelyTime(std::string_view text);

// "; did you mean 2027-03-06?" after the forms of a message, or "".
std::string DidYouMeanDate(std::string_view date);
std::string DidYouMeanTime(std::string_view time);

// The end date the page writes for an event: enddate, or where only an end time is given,
// the date part of the start (up to a "T" or a blank) when it is no longer than a date, so
// the event ends on the day it starts.
std::string EndDateWritten(std::string_view startdate, std::string_view enddate,
                           std::string_view endtime);

// The text FullCalendar gets for an event's start or end: the date, and "T" and the time when
// there is a time.
std::string JoinDateAndTime(std::string_view date, std::string_view time);
