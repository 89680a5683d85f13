/*
 * Turns what FullCalendar would make of an event's texts into sentences for the designer.
 * CheckEventDates joins each end's date and time, reads the result with ReadEventDate, and passes
 * it to Unreadable or MovedTo when it is not read as written. The start goes first, because
 * without it the end is not looked at. The colour, link and end-explaining functions stand apart
 * from that path and keep no state between calls.
 */
#include "host/events/event_check.h"

#include <optional>

#include "calendar/civil_date.h"
#include "calendar/css_color.h"
#include "host/events/event_dates.h"
#include "host/library/setting_text.h"

namespace {

using Outcome = DateReading::Outcome;

constexpr const char* kTimeForms = "HH:MM or HH:MM:SS";

// One end of the event, its date and time fields as FullCalendar gets them joined.
struct Moment {
    const char* name;  // "start" or "end"
    const char* dateField;
    const char* timeField;
    const std::string& date;
    const std::string& time;
    const char* lost;  // what the visitor sees when FullCalendar cannot read it
};

// The problem of one end that FullCalendar cannot read, blaming the field at fault.
EventProblem Unreadable(const Moment& m) {
    // Each field is tried alone to find the one to blame; the time borrows a valid date because
    // ReadEventDate needs one in front. An empty time counts as unread here, but then the joined
    // text is the date itself, so a return for the date comes before the time is blamed.
    const bool dateReads = ReadEventDate(m.date).outcome != Outcome::Unread;
    const bool timeReads = ReadEventDate("2000-01-01T" + m.time).outcome != Outcome::Unread;
    // The missing date is tested before the unreadable one, since an empty date also fails to read
    // and would get the wrong sentence.
    if (m.date.empty() && !m.time.empty())
        return {m.timeField, std::string(m.timeField) + " " + QuoteText(m.time) + " has no " +
                                 m.dateField + ": " + m.lost};
    if (m.date.empty()) return {m.dateField, std::string(m.dateField) + " is empty: " + m.lost};
    if (!dateReads)
        return {m.dateField, std::string(m.dateField) + " " + QuoteText(m.date) +
                                 " is not a date FullCalendar reads (" + kDateForms +
                                 DidYouMeanDate(m.date) + "): " + m.lost};
    if (!timeReads)
        return {m.timeField, std::string(m.timeField) + " " + QuoteText(m.time) +
                                 " is not a time FullCalendar reads (" + kTimeForms +
                                 DidYouMeanTime(m.time) + "): " + m.lost};
    // Both read alone, but not together: the date holds a time of its own.
    return {m.dateField, std::string(m.dateField) + " " + QuoteText(m.date) + " with " +
                             m.timeField + " " + QuoteText(m.time) +
                             " is not a moment FullCalendar reads (" + kDateForms + "): " + m.lost};
}

// Quotes the joined text, not the date field alone, because a time can cause the move too:
// 2027-03-27T25:00 is read as 2027-03-28 01:00. The date field is named in either case.
EventProblem MovedTo(const Moment& m, const std::string& written, const DateReading& reading) {
    return {m.dateField, std::string(m.name) + " " + QuoteText(written) +
                             " is read by FullCalendar as " + reading.readAs +
                             ": the visitor sees the event " + m.name + " then"};
}

}  // namespace

// Problems come in the order start, end, then the two compared. A moved start or end is still
// compared, using the moment FullCalendar reads. An end equal to the start is not reported, as the
// comparison is strict.
std::vector<EventProblem> CheckEventDates(const EventText& event, bool* startUnread) {
    std::vector<EventProblem> problems;
    const Moment start{"start",         "startdate",     "starttime",
                       event.startdate, event.starttime, "the visitor does not see the event"};
    const std::string startText = JoinDateAndTime(event.startdate, event.starttime);
    const DateReading startReading = ReadEventDate(startText);
    // Set before the early return, so a caller that passes the pointer gets an answer for a start
    // that reads as well as for one that does not.
    if (startUnread) *startUnread = startReading.outcome == Outcome::Unread;
    if (startReading.outcome == Outcome::Unread) {
        problems.push_back(Unreadable(start));
        return problems;  // the event is dropped: nothing else of it matters
    }
    if (startReading.outcome == Outcome::Moved)
        problems.push_back(MovedTo(start, startText, startReading));

    // An end time alone ends on the start's day.
    const std::string endDate = EndDateWritten(event.startdate, event.enddate, event.endtime);
    const std::string endText = JoinDateAndTime(endDate, event.endtime);
    // With neither an end date nor an end time there is no end to check. An end time whose date
    // could not be taken from the start still gives a text such as T10:00, which goes on and is
    // reported as unread.
    if (endText.empty()) return problems;
    // Moment keeps references to its date and time, so endDate must outlive end.
    const Moment end{"end",   "enddate",     "endtime",
                     endDate, event.endtime, "the visitor sees the event without its end"};
    const DateReading endReading = ReadEventDate(endText);
    if (endReading.outcome == Outcome::Unread) {
        problems.push_back(Unreadable(end));
        return problems;
    }
    if (endReading.outcome == Outcome::Moved) problems.push_back(MovedTo(end, endText, endReading));
    // An offset moves a moment by the visitor's own time zone only when the other has none.
    if (startReading.offsetMinutes.has_value() == endReading.offsetMinutes.has_value() &&
        endReading.millis < startReading.millis)
        problems.push_back({"enddate", "the event ends (" + endReading.readAs +
                                           ") before it starts (" + startReading.readAs +
                                           "): the visitor sees the event without its end"});
    return problems;
}

std::vector<EventProblem> CheckEventColor(const EventText& event) {
    // An empty colour means the event sets none of its own, which is no problem.
    if (event.color.empty() || IsCssColor(event.color)) return {};
    return {{"color", "color " + QuoteText(event.color) +
                          " is no CSS colour (#RRGGBB, #RGB or a colour's name such as red): "
                          "the visitor sees the event in the calendar's colour"}};
}

namespace {

// Gives a day only for a text that names a full date, has no time and is read as written. The date
// is taken from readAs, so 20270327 without dashes works too; a moved date such as 2027-02-30
// gives nothing.
std::optional<CivilDate> Day(const std::string& iso) {
    const DateReading reading = ReadEventDate(iso);
    CivilDate day;
    if (reading.outcome != Outcome::Exact || reading.hasTime || !ReadIsoDate(reading.readAs, day))
        return std::nullopt;
    return day;
}

}  // namespace

// Returns at most one note: the first case needs an empty end date, the second a filled one.
std::vector<std::string> ExplainEventEnd(const EventText& event) {
    std::vector<std::string> notes;
    if (event.enddate.empty() && !event.endtime.empty()) {
        const std::string day = EndDateWritten(event.startdate, event.enddate, event.endtime);
        notes.push_back("the event ends at " + event.endtime + " on the day it starts (" + day +
                        ")");
    }
    // For 2027-12-30 to 2028-01-01 the note says the event shows from 2027-12-30 to 2027-12-31,
    // and offers end=2028-01-02 to include the first of January. An end on or before the start
    // gets no note, nor does a date that Day turns down.
    if (event.starttime.empty() && event.endtime.empty() && !event.enddate.empty()) {
        const auto start = Day(event.startdate), end = Day(event.enddate);
        if (start && end && *end > *start)
            notes.push_back("an all-day event's end date is the first day after it: the visitor "
                            "sees it from " + FormatIsoDate(*start) + " to " +
                            FormatIsoDate(AddDays(*end, -1)) + "; to show it on " +
                            FormatIsoDate(*end) + " too, use end=" +
                            FormatIsoDate(AddDays(*end, 1)));
    }
    return notes;
}

// The url is only quoted here, not examined: runsScript alone decides.
std::vector<EventProblem> CheckEventLink(const EventText& event, bool runsScript) {
    if (!runsScript) return {};
    return {{"url", "url " + QuoteText(event.url) +
                        " would run script in the page: publishing leaves it out, and the "
                        "visitor sees the event without its link"}};
}
