// A calendar of many events is range-loaded: its page holds a small loader, and each month's
// events are a script file of their own beside the page, which the visitor's browser loads
// only for the months the calendar shows (resources/web/js/period_events.js).
//
//     const EventPeriods plan = PlanEventPeriods(records, u"|", PageRange(initialDate));
//     for (const auto& [month, events] : plan.periods) ... PeriodName(month) ...
#pragma once

#include <cstddef>
#include <map>
#include <span>
#include <string_view>
#include <vector>

#include "calendar/event_record.h"
#include "output/calendar_file.h"
#include "platform/cstring.h"

class CSitewrightExtension;

// From this many events on, a calendar is range-loaded; below it the page holds its events as
// it always did. Under it a page that holds its events is within about 1.2x of the same page fed
// by a range-limited feed; at 4,000 it takes 1.7x the script heap and 2x the time to the next
// month (bench/visitor_bench.mjs measures both sides).
inline constexpr size_t kRangeLoadedEvents = 2000;

// Where each event of a list goes, by its place in the list.
struct EventPeriods {
    // The events the page holds itself: a date this plan cannot place as FullCalendar reads it,
    // or a series whose last occurrence is not in reach. In list order.
    std::vector<size_t> always;
    // Month number (year * 12 + month - 1) to the events that show in that month, one day
    // either side included (an event in another zone may move into it), in list order.
    std::map<int, std::vector<size_t>> periods;
    // An event repeats on the page (output/event_repeat.h), so it needs the rrule plugin.
    bool repeats = false;
};

// Where each record (split at separator, as the page splits it) goes. A repeating event goes
// into every month from its first start to the end of its last occurrence, by its UNTIL or
// COUNT; a rule the page does not draw leaves the event once, as the page shows it.
// range is the page's (PageRange), where a rule the page is given the dates of has them.
EventPeriods PlanEventPeriods(std::span<const std::u16string_view> records,
                              std::u16string_view separator, const CalendarRange& range);
// The same of records split once.
EventPeriods PlanEventPeriods(const SplitRecords& records, const CalendarRange& range);

// "2024-03" of a month number.
CString PeriodName(int month);

// The folder, beside the page, of a range-loaded calendar's files: "NAME-events", NAME its
// name on the page (SetUniqueName) when that is letters, digits, "-" and "_" alone, else
// "dayloomN" by its number.
CString PeriodFolderName(const CSitewrightExtension& calendar);

// The text of one month's file, a call of dayloomPeriod with the events' numbers and objects,
// handed to put as UTF-8 a piece at a time as it is made: a month of many events is never held
// whole.
using PeriodTextPut = void (*)(void* context, std::string_view utf8);
void WritePeriodText(std::span<const std::u16string_view> records, std::u16string_view separator,
                     const CalendarRange& range,
                     std::span<const size_t> events, PeriodTextPut put, void* context);
// The same of records split once.
void WritePeriodText(const SplitRecords& records, const CalendarRange& range,
                     std::span<const size_t> events, PeriodTextPut put, void* context);
