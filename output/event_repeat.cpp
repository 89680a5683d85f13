/*
 * Turns a repeating event's text fields into script text for the page. ReadEventStart is the one
 * parser: the first start, the end and each exception date pass through it, and what it refuses is
 * dropped. RepeatProperties checks the rule before it writes anything, then adds the duration, the
 * exceptions and either the rule or, through ExpandedDates, a list of dates. No state is kept
 * between calls.
 */
#include "output/event_repeat.h"

#include <cstdio>
#include <cstring>

#include "core/extension.h"
#include "output/local_sources.h"
#include "platform/cstring.h"

namespace {

// Takes exactly count ASCII digits, no sign or space; text that ends too early fails rather than
// being read past its end. After a failure value holds only the digits before it.
bool Digits(std::u16string_view text, size_t at, size_t count, int& value) {
    value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (i >= text.size() || text[i] < u'0' || text[i] > u'9') return false;
        value = value * 10 + (text[i] - u'0');
    }
    return true;
}

// Wall-clock seconds, used only as a difference: no time zone or clock change enters into it.
int64_t Seconds(const RuleStart& start) {
    return DayNumber(start.date) * 86400 + start.hour * 3600 + start.minute * 60 + start.second;
}

std::u16string Ascii(const char* text) {
    std::u16string out;
    for (; *text; ++text) out += static_cast<char16_t>(*text);
    return out;
}

// "D.HH:MM:SS" as FullCalendar reads a duration, the days and seconds only when there are any.
std::u16string DurationText(int64_t seconds) {
    char text[48];
    // The days are always printed, then cut off at the dot when zero: 5400 gives "0.01:30" and so
    // "01:30", 95400 gives "1.02:30". Expects seconds above zero, which RepeatProperties checks.
    const int64_t days = seconds / 86400, rest = seconds % 86400;
    const int h = static_cast<int>(rest / 3600), m = static_cast<int>(rest / 60 % 60),
              s = static_cast<int>(rest % 60);
    if (s != 0)
        std::snprintf(text, sizeof text, "%lld.%02d:%02d:%02d", static_cast<long long>(days), h,
                      m, s);
    else
        std::snprintf(text, sizeof text, "%lld.%02d:%02d", static_cast<long long>(days), h, m);
    return Ascii(days == 0 ? std::strchr(text, '.') + 1 : text);
}

// A start in the rule's text (20270309T180000) or as an exception date (2027-03-09T18:00:00).
std::u16string StartText(const RuleStart& start, bool compact) {
    char text[48];
    if (compact)
        std::snprintf(text, sizeof text, "%04d%02d%02d", start.date.year, start.date.month,
                      start.date.day);
    else
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", start.date.year, start.date.month,
                      start.date.day);
    std::u16string out = Ascii(text);
    if (start.timed) {
        std::snprintf(text, sizeof text, compact ? "T%02d%02d%02d" : "T%02d:%02d:%02d", start.hour,
                      start.minute, start.second);
        out += Ascii(text);
    }
    return out;
}

}  // namespace

bool ReadEventStart(std::u16string_view date, std::u16string_view time, RuleStart& start) {
    int y, m, d;
    // The length is tested first, so the fixed positions read after it exist. On false, start may
    // be partly overwritten.
    if (date.size() != 10 || date[4] != u'-' || date[7] != u'-' || !Digits(date, 0, 4, y) ||
        !Digits(date, 5, 2, m) || !Digits(date, 8, 2, d))
        return false;
    // The years 1 to 9999, as ReadIsoDate takes them.
    start.date = {y, m, d};
    if (y < 1 || !IsRealDate(start.date)) return false;
    start.timed = !time.empty();
    // Zeroed even without a time, so an all-day start counts from midnight in Seconds.
    start.hour = start.minute = start.second = 0;
    if (!start.timed) return true;
    if ((time.size() != 5 && time.size() != 8) || time[2] != u':' ||
        !Digits(time, 0, 2, start.hour) || !Digits(time, 3, 2, start.minute))
        return false;
    if (time.size() == 8 && (time[5] != u':' || !Digits(time, 6, 2, start.second))) return false;
    // "24:00" and a second of 60 are refused.
    return start.hour < 24 && start.minute < 60 && start.second < 60;
}

namespace {

// The dates the rule gives in the page's range, exceptions left out, for a rule the page's
// library would draw otherwise: "RDATE:" and the starts in the rule's compact form.
std::u16string ExpandedDates(const std::string& rule, const RuleStart& start,
                             const std::vector<CivilDate>& exceptions,
                             const CalendarRange& range) {
    CivilDate first, last;
    // A range whose bounds are no dates gives an empty list, not the whole rule.
    if (!ReadIsoDate(range.first, first) || !ReadIsoDate(range.last, last)) return u"RDATE:";
    std::u16string dates;
    for (const RuleStart& date : ExpandRecurrence(rule, start, exceptions, first, AddDays(last, 1),
                                                  static_cast<size_t>(kMaxOccurrences)))
        dates += (dates.empty() ? u"" : u",") + StartText(date, true);
    return u"RDATE:" + dates;
}

}  // namespace

std::u16string RepeatProperties(const CalendarEvent& event, const CalendarRange& range) {
    const std::u16string_view ruleText = event.rule;
    if (ruleText.empty()) return {};
    RuleStart start;
    if (!ReadEventStart(event.startDate, event.startTime, start))
        return {};
    const RuleReading reading = ReadRecurrenceRule(ToUtf8(ruleText));
    // Leaves before any text is made, so the caller's object gets no half-written property.
    if (reading.rule.empty() || CheckRecurrence(reading.rule, start) != RuleOutcome::Repeats)
        return {};

    std::u16string text;
    RuleStart end;
    // An end time alone ends on the start's day, as the page takes an event without a rule.
    const std::u16string_view endDate =
        event.endDate.empty() && !event.endTime.empty() ? event.startDate : event.endDate;
    // An end not after the start writes no duration. An end date without a time means its
    // midnight: from 2027-03-09 18:00 to 2027-03-10 gives "06:00".
    if (ReadEventStart(endDate, event.endTime, end) && Seconds(end) > Seconds(start))
        text += u"',\r\n         duration: '" + DurationText(Seconds(end) - Seconds(start));
    std::vector<CivilDate> skippedDates;
    // Each exception date in the start's own form, as the plugin compares them.
    std::u16string exceptions;
    std::u16string_view rest = event.exceptDates;
    while (!rest.empty()) {
        const size_t comma = rest.find(u',');
        RuleStart skipped = start;
        std::u16string_view item = rest.substr(0, comma);
        while (!item.empty() && item.front() == u' ') item.remove_prefix(1);
        while (!item.empty() && item.back() == u' ') item.remove_suffix(1);
        // The empty time makes skipped an all-day start, so the time of the first start is put
        // back below: with a start at 18:00, 2027-03-16 becomes '2027-03-16T18:00:00'. An item
        // with a time of its own is too long for a date and is dropped, as is an empty one between
        // two commas.
        if (ReadEventStart(item, {}, skipped)) {
            skippedDates.push_back(skipped.date);
            skipped.timed = start.timed;
            skipped.hour = start.hour;
            skipped.minute = start.minute;
            skipped.second = start.second;
            exceptions += (exceptions.empty() ? u"'" : u", '") + StartText(skipped, false) + u"'";
        }
        if (comma == std::u16string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    const bool expanded = PageDrawing(reading.rule) == RuleDrawing::Expanded;
    // An expanded rule needs no exdate, since ExpandedDates has already left out skippedDates. The
    // list closes with a bracket, not a quote, hence the two endings.
    if (!exceptions.empty() && !expanded) text += u"',\r\n         exdate: [" + exceptions + u"],\r\n";
    else text += u"',\r\n";
    // Writes a backslash and an n, not a line break: the script's string literal turns them into
    // the newline between DTSTART and the next line.
    text += u"         rrule: 'DTSTART:" + StartText(start, true) + u"\\n";
    if (expanded) return text + ExpandedDates(reading.rule, start, skippedDates, range);
    text += u"RRULE:";
    for (char ch : PageRule(reading.rule, start)) text += static_cast<char16_t>(ch);
    return text;
}
