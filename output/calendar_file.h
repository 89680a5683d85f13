// iCalendar files (RFC 5545) read with libical: the events a local .ics file gives the page.
#pragma once

#include <string>
#include <vector>

#include "output/calendar_budget.h"
#include "platform/cstring.h"

// One occurrence as the page's event object takes it. Times with a zone are UTC instants
// ("2027-03-10T17:00:00Z"), so every visitor's browser shows them at its own clock's time;
// floating times have no zone ("2027-03-10T18:00:00"); all-day dates are dates
// ("2027-03-10"), their end the day after the last, as FullCalendar counts.
struct CalendarOccurrence {
    std::string title, start, end, color, url;
    // DESCRIPTION, LOCATION and the first of CATEGORIES as text; STATUS:CANCELLED.
    std::string description, location, category;
    bool cancelled = false;
};

// The dates between which repeats are drawn out, "YYYY-MM-DD"; an occurrence that starts
// outside is left out. A series stops after kMaxOccurrences in the range.
struct CalendarRange {
    std::string first, last;
};
inline constexpr int kMaxOccurrences = 1000;

// A zone of the file whose offset would change more often than this is not worked out: a real
// zone changes twice a year at most, from 1601 on.
inline constexpr int kMaxZoneChanges = 10000;

struct CalendarFileContent {
    bool read = false;  // false: the file could not be opened or holds no calendar (error)
    std::string error;  // "is empty", "is not an iCalendar file (no BEGIN:VCALENDAR)", ...
    int objects = 0;    // the calendar objects (VCALENDAR) of the file, all read
    // The events the page draws, each at least once in the range (a cancelled one too): a
    // series counts once, an occurrence moved from a series the file does not hold counts as
    // an event.
    int events = 0;
    int series = 0;   // of them, those that repeat (RRULE or RDATE)
    int outside = 0;  // events read that give the range nothing
    // What the visitor will not see as the file means it, one line each: an event that could
    // not be read and why, a zone that could not be resolved, a series cut at the range.
    std::vector<std::string> problems;
    // What was left out that the visitor may miss: a property of an event that could not be
    // read, and what the visitor sees without it; a zone read as the system's.
    std::vector<std::string> notes;
    std::vector<CalendarOccurrence> occurrences;  // in start order
    long long work = 0;  // the steps of the budget the file took (at most kCalendarFileBudget)
    // The calendar again as iCalendar text without the events that could not be read; every
    // event with a UID and a DTSTAMP. Empty when !read.
    std::string cleaned;
};

// Reads the file at path (UTF-8, an optional byte-order mark; CR LF or LF line ends); reads
// nothing, and says why in error, when libical cannot be used.
// Moved occurrences (RECURRENCE-ID) replace the ones they name, cancelled events and
// occurrences (STATUS:CANCELLED) stay, marked cancelled, EXDATE removes and RDATE adds dates. TZID
// times are taken from the file's VTIMEZONE, else from the system's zone data; a zone found
// in neither leaves the time floating, and says so in problems. The whole file is read within
// kCalendarFileBudget; a zone over kMaxZoneChanges is not used.
CalendarFileContent ReadCalendarFile(const CString& path, const CalendarRange& range);

// The same, from the text of a file.
CalendarFileContent ReadCalendarText(std::string text, const CalendarRange& range);

// The range the page of a calendar draws repeats in (calendar/repeat_range.h) as ISO dates;
// empty when libical cannot be used.
CalendarRange PageRange(const CString& initialDate);
