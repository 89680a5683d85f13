/*
 * Answers whether and when a repeating event occurs by handing its rule, start and exception dates
 * to the calendar's recurrence functions. Nothing is kept between calls: the rule and start are
 * read again from the event's texts each time. CheckRepeat puts a rule or start that does not read
 * into words, while the counting and searching functions return an empty list, 0 or false for it.
 * Their empty answers therefore mean "no occurrence" only once CheckRepeat has found no problem.
 */
#include "host/events/event_repeat_check.h"

#include <cctype>

#include "host/library/setting_text.h"

namespace {

// Leaves value untouched on failure; the length test comes first so that neither index passes the
// end.
bool TwoDigits(const std::string& text, size_t at, int& value) {
    if (at + 2 > text.size() || !std::isdigit(static_cast<unsigned char>(text[at])) ||
        !std::isdigit(static_cast<unsigned char>(text[at + 1])))
        return false;
    value = (text[at] - '0') * 10 + (text[at + 1] - '0');
    return true;
}

// Drops the reader's verdict and reason; ExceptionDatesProblem is what reports them.
std::vector<CivilDate> Exceptions(const EventText& event) {
    std::vector<CivilDate> dates;
    std::string reason;
    ReadExceptionDates(event.exdate, dates, reason);
    return dates;
}

}  // namespace

std::optional<RuleStart> RuleStartOf(const EventText& event) {
    RuleStart start;
    if (!ReadIsoDate(event.startdate, start.date)) return std::nullopt;
    const std::string& t = event.starttime;
    if (t.empty()) return start;
    // The length is tested first so that t[2] and t[5] exist, and the ranges last, once the digits
    // are read. "09:30" and "09:30:15" pass; "9:30" (four characters) and "24:00" give nullopt.
    if ((t.size() != 5 && t.size() != 8) || t[2] != ':' || !TwoDigits(t, 0, start.hour) ||
        !TwoDigits(t, 3, start.minute) ||
        (t.size() == 8 && (t[5] != ':' || !TwoDigits(t, 6, start.second))) || start.hour > 23 ||
        start.minute > 59 || start.second > 59)
        return std::nullopt;
    start.timed = true;
    return start;
}

RepeatCheck CheckRepeat(const EventText& event) {
    RepeatCheck check;
    const RuleReading reading = ReadRecurrenceRule(event.rrule);
    if (reading.rule.empty()) {
        check.problem = "does not read: " + reading.reason;
        return check;
    }
    check.words = DescribeRecurrenceRule(reading.rule);
    const std::optional<RuleStart> start = RuleStartOf(event);
    if (!start) {
        check.problem = "needs a start date YYYY-MM-DD and a start time HH:MM[:SS] or none";
        return check;
    }
    switch (CheckRecurrence(reading.rule, *start)) {
        case RuleOutcome::EndsBeforeStart:
            check.problem = "ends before the event starts (" + event.startdate + ")";
            break;
        case RuleOutcome::NeverOccurs:
            check.problem = "gives no date from " + event.startdate;
            break;
        case RuleOutcome::Repeats:
            break;
    }
    return check;
}

std::vector<std::string> ExceptionsOffRule(const EventText& event) {
    std::vector<std::string> off;
    const RuleReading reading = ReadRecurrenceRule(event.rrule);
    const std::optional<RuleStart> start = RuleStartOf(event);
    if (reading.rule.empty() || !start) return off;
    for (const CivilDate& date : Exceptions(event)) {
        // Expands without the event's own exceptions, which would otherwise remove the very date
        // being tested. The window is that one day, and one occurrence is enough.
        if (ExpandRecurrence(reading.rule, *start, {}, date, AddDays(date, 1), 1).empty())
            off.push_back(FormatIsoDate(date));
    }
    return off;
}

size_t OccurrencesInMonth(const EventText& event, CivilDate month) {
    const RuleReading reading = ReadRecurrenceRule(event.rrule);
    const std::optional<RuleStart> start = RuleStartOf(event);
    if (reading.rule.empty() || !start) return 0;
    // The day of month is ignored: 2027-03-15 counts from 2027-03-01 up to 2027-04-01.
    const CivilDate from{month.year, month.month, 1};
    const CivilDate to = FirstOfNextMonth(month);
    return ExpandRecurrence(reading.rule, *start, Exceptions(event), from, to).size();
}

bool OccursFrom(const EventText& event, CivilDate from) {
    const RuleReading reading = ReadRecurrenceRule(event.rrule);
    const std::optional<RuleStart> start = RuleStartOf(event);
    if (reading.rule.empty() || !start) return false;
    // Day 1 exists in every month, whereas 2000-02-29 moved on a hundred years would be no date.
    const CivilDate to{from.year + 100, from.month, 1};
    return !ExpandRecurrence(reading.rule, *start, Exceptions(event), from, to, 1).empty();
}

std::string ExceptionDatesProblem(const EventText& event) {
    std::vector<CivilDate> dates;
    std::string reason;
    if (ReadExceptionDates(event.exdate, dates, reason)) return {};
    // Asked only after the list failed to read, so a valid list is never called a rule.
    if (LooksLikeRecurrenceRule(event.exdate))
        return "exdate " + QuoteText(event.exdate) +
               " is a repeat rule, not exception dates: the rule goes in the field before it (rrule)";
    return "exdate: " + reason;
}
