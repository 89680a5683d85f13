#include "host/events/event_repeat_check.h"

#include <cctype>

namespace {

bool TwoDigits(const std::string& text, size_t at, int& value) {
    if (at + 2 > text.size() || !std::isdigit(static_cast<unsigned char>(text[at])) ||
        !std::isdigit(static_cast<unsigned char>(text[at + 1])))
        return false;
    value = (text[at] - '0') * 10 + (text[at + 1] - '0');
    return true;
}

std::vector<RuleDate> Exceptions(const EventText& event) {
    std::vector<RuleDate> dates;
    std::string reason;
    ReadExceptionDates(event.exdate, dates, reason);
    return dates;
}

}  // namespace

std::optional<RuleStart> RuleStartOf(const EventText& event) {
    RuleStart start;
    if (!ReadRuleDate(event.startdate, start.date)) return std::nullopt;
    const std::string& t = event.starttime;
    if (t.empty()) return start;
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
    for (const RuleDate& date : Exceptions(event)) {
        RuleDate next = date;
        next.day += 1;  // only compared, so a day 32 serves
        if (ExpandRecurrence(reading.rule, *start, {}, date, next, 1).empty())
            off.push_back(FormatRuleDate(date));
    }
    return off;
}

size_t OccurrencesInMonth(const EventText& event, RuleDate month) {
    const RuleReading reading = ReadRecurrenceRule(event.rrule);
    const std::optional<RuleStart> start = RuleStartOf(event);
    if (reading.rule.empty() || !start) return 0;
    const RuleDate from{month.year, month.month, 1};
    const RuleDate to = month.month == 12 ? RuleDate{month.year + 1, 1, 1}
                                          : RuleDate{month.year, month.month + 1, 1};
    return ExpandRecurrence(reading.rule, *start, Exceptions(event), from, to).size();
}

bool OccursFrom(const EventText& event, RuleDate from) {
    const RuleReading reading = ReadRecurrenceRule(event.rrule);
    const std::optional<RuleStart> start = RuleStartOf(event);
    if (reading.rule.empty() || !start) return false;
    const RuleDate to{from.year + 100, from.month, 1};
    return !ExpandRecurrence(reading.rule, *start, Exceptions(event), from, to, 1).empty();
}
