// What the visitor will see otherwise than the designer meant about one event: dates the
// browser's FullCalendar does not read, ends before starts, links publishing leaves out.
#pragma once

#include <string>
#include <vector>

#include "host/events/event_text.h"

// One sentence: the field or fields, what is wrong, and what the visitor sees, e.g.
// `startdate "31/12/2026" is not a date FullCalendar reads (YYYY-MM-DD): the visitor does not
// see the event`.
struct EventProblem {
    std::string field;  // the field named first ("startdate", "endtime", "url", ...)
    std::string text;
};

// The problems of the event's dates: its start and end as FullCalendar reads them.
// startUnread, when given, tells whether FullCalendar reads no start (and drops the event).
std::vector<EventProblem> CheckEventDates(const EventText& event, bool* startUnread = nullptr);

// The problem of a colour the browser does not take as a CSS colour.
std::vector<EventProblem> CheckEventColor(const EventText& event);

// What the designer may not expect of the event's end, said when it is typed: an end time
// without an end date ends on the start's day; an all-day event's end date is the first day
// after it ("shows 2027-03-27 to 2027-03-28; for three days use end=2027-03-30").
std::vector<std::string> ExplainEventEnd(const EventText& event);

// The problem of a link that would run script in the page (runsScript: the library's
// IsScriptUrl said so), which publishing leaves out.
std::vector<EventProblem> CheckEventLink(const EventText& event, bool runsScript);
