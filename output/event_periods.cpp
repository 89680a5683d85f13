#include "output/event_periods.h"

#include <algorithm>
#include <optional>
#include <string>

#include "calendar/calendar_event.h"
#include "calendar/civil_date.h"
#include "calendar/repeat_rule.h"
#include "core/extension.h"
#include "output/event_repeat.h"
#include "output/event_script.h"

namespace {

// A series that reaches further than this, or an event that lasts longer, is held by the
// page itself: it would be in nearly every file.
constexpr int kMostMonths = 240;

int MonthOf(const CivilDate& date) { return date.year * 12 + date.month - 1; }

// The months an event shows in, a day either side included.
struct Reach {
    int first, last;
};

// The month of date, or of the day before it, after it.
int MonthBefore(const CivilDate& date) { return MonthOf(date) - (date.day == 1 ? 1 : 0); }
int MonthAfter(const CivilDate& date) {
    return MonthOf(date) + (date.day == DaysInMonth(date.year, date.month) ? 1 : 0);
}

int64_t Seconds(const RuleStart& at) {
    return DayNumber(at.date) * 86400 + at.hour * 3600 + at.minute * 60 + at.second;
}

// The days the event shows on, as the page writes it; nullopt when its start or end is in a
// form this plan does not read as FullCalendar does (the page then holds it itself).
std::optional<Reach> ReachOf(const CalendarEvent& event, bool repeats) {
    RuleStart start, end;
    if (!ReadEventStart(event.startDate, event.startTime, start)) return std::nullopt;
    int64_t lasts = 0;  // seconds from the start to the end
    if (!event.endDate.empty() || !event.endTime.empty()) {
        // An end time alone ends on the start's day.
        const std::u16string_view endDate = event.endDate.empty() ? event.startDate : event.endDate;
        if (!ReadEventStart(endDate, event.endTime, end)) return std::nullopt;
        // FullCalendar takes no end before the start.
        const int64_t from = Seconds(start), to = Seconds(end);
        if (to > from) lasts = to - from;
    }
    CivilDate last = lasts == 0 ? start.date : DateOfDayNumber(FloorDiv(Seconds(start) + lasts, 86400));
    if (repeats) {
        const RuleReading reading = ReadRecurrenceRule(ToUtf8(event.rule));
        const std::optional<RuleValues> values = ReadRuleValues(reading.rule);
        if (!values) return std::nullopt;
        CivilDate final;  // the last occurrence's start day
        if (values->until) {
            final = *values->until;
        } else if (values->count > 0) {
            const CivilDate horizon = {start.date.year + kMostMonths / 12 + 1, 1, 1};
            const std::vector<RuleStart> starts =
                ExpandRecurrence(reading.rule, start, {}, start.date, horizon,
                                 static_cast<size_t>(values->count));
            if (starts.size() < static_cast<size_t>(values->count)) return std::nullopt;
            final = starts.back().date;
        } else {
            return std::nullopt;  // a series without an end reaches every month
        }
        last = AddDays(final, FloorDiv(lasts + 86399, 86400));
    }
    if (MonthOf(last) - MonthOf(start.date) > kMostMonths) return std::nullopt;
    return Reach{MonthBefore(start.date), MonthAfter(last)};
}

}  // namespace

EventPeriods PlanEventPeriods(std::span<const std::u16string_view> records,
                              std::u16string_view separator, const CalendarRange& range) {
    return PlanEventPeriods(SplitRecords{records, separator, {}}, range);
}

EventPeriods PlanEventPeriods(const SplitRecords& records, const CalendarRange& range) {
    EventPeriods plan;
    for (size_t i = 0; i < records.size(); ++i) {
        const CalendarEvent event = EventOfFields(records(i));
        const bool repeats = !event.rule.empty() && !RepeatProperties(event, range).empty();
        plan.repeats = plan.repeats || repeats;
        const std::optional<Reach> reach = ReachOf(event, repeats);
        // Months of the years 1 to 9999 only, as their files are named.
        if (!reach || reach->first < MonthOf({1, 1, 1}) || reach->last > MonthOf({9999, 12, 1})) {
            plan.always.push_back(i);
            continue;
        }
        for (int month = reach->first; month <= reach->last; ++month)
            plan.periods[month].push_back(i);
    }
    return plan;
}

CString PeriodName(int month) {
    CString name;
    name.Format(u"%04d-%02d", month / 12, month % 12 + 1);
    return name;
}

CString PeriodFolderName(const CSitewrightExtension& calendar) {
    CString name = calendar.uniqueName;
    bool plain = !name.IsEmpty();
    for (char16_t unit : name.view())
        plain = plain && ((unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') ||
                          (unit >= u'0' && unit <= u'9') || unit == u'-' || unit == u'_');
    if (!plain) name.Format(u"dayloom%d", calendar.objectId);
    return name + u"-events";
}

void WritePeriodText(std::span<const std::u16string_view> records, std::u16string_view separator,
                     const CalendarRange& range,
                     std::span<const size_t> events, PeriodTextPut put, void* context) {
    WritePeriodText(SplitRecords{records, separator, {}}, range, events, put, context);
}

void WritePeriodText(const SplitRecords& records, const CalendarRange& range,
                     std::span<const size_t> events, PeriodTextPut put, void* context) {
    // Events a piece: the piece's text stays small, and most of the work is per event anyway.
    constexpr size_t kPiece = 1024;
    std::string utf8 = "dayloomPeriod([";
    for (size_t i = 0; i < events.size(); ++i) {
        if (i > 0) utf8 += ',';
        utf8 += std::to_string(events[i]);
        if (utf8.size() >= 64 * 1024) {
            put(context, utf8);
            utf8.clear();
        }
    }
    utf8 += "], [\r\n";
    put(context, utf8);
    std::vector<std::u16string_view> chosen;
    std::vector<EventFieldMarks> marks;
    for (size_t first = 0; first < events.size(); first += kPiece) {
        const size_t end = std::min(events.size(), first + kPiece);
        chosen.clear();
        marks.clear();
        for (size_t i = first; i < end; ++i) {
            chosen.push_back(records.records[events[i]]);
            if (events[i] < records.marks.size()) marks.push_back(records.marks[events[i]]);
        }
        size_t used = 0;
        WriteEventObjectsUtf8(utf8, used, SplitRecords{chosen, records.separator, marks}, range);
        const std::string_view piece(utf8.data(), used);
        // The last object of a piece but the last ends without the comma the next one needs.
        if (end < events.size() && piece.size() >= 2) {
            put(context, piece.substr(0, piece.size() - 2));
            put(context, ",\r\n");
        } else {
            put(context, piece);
        }
    }
    put(context, "]);\r\n");
}
