/*
 * Works out what a visitor sees of event times that the calendar's zone skips or passes twice when
 * its clocks change, and words this for the report. ZoneOf reads the zone from the settings first;
 * the other functions take its CalendarZone and look at wall times only if the zone is known.
 * Single events and repeats share WallTimeProblem for the wording, while repeats are also grouped
 * so that a long series does not fill the report. ZonelessCalendars instead gathers over several
 * calendars and is asked for its note after the last Add.
 */
#include "host/report/zone_report.h"

#include <cstdio>
#include <utility>

#include "calendar/civil_date.h"
#include "calendar/data_source.h"
#include "calendar/nearest_names.h"
#include "calendar/repeat_rule.h"
#include "calendar/time_zone.h"
#include "host/events/event_repeat_check.h"
#include "host/library/library.h"
#include "host/library/setting_text.h"
#include "host/library/setting_values.h"
#include "host/report/report.h"
#include "output/calendar_budget.h"

namespace {

// "HH:MM[:SS]" as seconds of the day; -1 when it is none.
int SecondOfDay(const std::string& time) {
    int h = 0, m = 0, s = 0;
    char tail = 0;
    // Hours need both digits: "9:30" is refused for its length, while "09:30" gives 34200.
    if (time.size() != 5 && time.size() != 8) return -1;
    const int read = std::sscanf(time.c_str(), "%2d:%2d:%2d%c", &h, &m, &s, &tail);
    if (read < 2 || read > 3 || h > 23 || m > 59 || s > 59) return -1;
    return h * 3600 + m * 60 + s;
}

std::string ClockText(int64_t seconds) {
    // The second modulo brings negative values into the day: -3600 becomes 82800, shown as
    // "23:00". Whole days drop out, so seconds counted from an epoch work as well.
    const int64_t second = (seconds % 86400 + 86400) % 86400;
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(second / 3600),
                  static_cast<int>(second / 60 % 60));
    return text;
}

// What the visitor sees of the wall time secondOfDay of day, where `what` is the field
// ("starttime", "a repeat's endtime"); empty when the zone's clocks show it once.
std::string WallTimeProblem(const CalendarZone& zone, const std::string& what, const CivilDate& day,
                            int secondOfDay) {
    const std::optional<WallTime> wall = ReadWallTime(zone.name, day, secondOfDay);
    if (!wall || wall->fit == WallFit::Once) return {};
    const std::string time = ClockText(secondOfDay);
    const std::string at = what + " " + time + " on " + FormatIsoDate(day);
    // Puts the chosen moment back on the zone's clock. With utcSeconds at 01:30 UTC and an offset
    // of 7200 it reads "03:30 (UTC...)".
    const std::string shown = ClockText(wall->utcSeconds + wall->offset) + " (UTC" +
                              FormatUtcOffset(wall->offset) + ")";
    // For a skipped time, otherOffset is in force before the change and offset after it. For a
    // doubled time below it is the other way round, because the first passing still runs on the
    // old offset.
    if (wall->fit == WallFit::Skipped) {
        const std::string text = at + " does not exist in " + zone.name +
                                 ": the clocks jump over it from UTC" +
                                 FormatUtcOffset(wall->otherOffset) + " to UTC" +
                                 FormatUtcOffset(wall->offset) + "; ";
        if (zone.visitorClock)
            return text + "it is taken as " + shown +
                   ", and the visitor sees that moment on the own clock";
        return text + "the calendar shows " + time +
               ", and the calendar's file and a visitor's phone take it as " + shown;
    }
    const std::string text = at + " happens twice in " + zone.name +
                             ", as the clocks go back from UTC" + FormatUtcOffset(wall->offset) +
                             " to UTC" + FormatUtcOffset(wall->otherOffset) +
                             ": it is taken as the first, " + shown;
    if (zone.visitorClock) return text + ", and the visitor sees that moment on the own clock";
    return text + "; the calendar shows " + time + " either way";
}

std::string WallTimeProblem(const CalendarZone& zone, const char* field, const std::string& date,
                            const std::string& time) {
    CivilDate day;
    const int second = SecondOfDay(time);
    // A missing or unreadable time or date yields no problem here, so an event without an endtime
    // passes quietly.
    if (second < 0 || !ReadIsoDate(date, day)) return {};
    return WallTimeProblem(zone, field, day, second);
}

// The repeats of one field that the clocks skip, or pass twice: the first, and how many more.
struct RepeatsAlike {
    std::string first;
    int more = 0;
    std::string last;
    // Days must be added in ascending order for last to be the latest one. The first problem is
    // kept in full and not counted in more: three problems leave more at 2.
    void Add(std::string problem, const CivilDate& day) {
        if (problem.empty()) return;
        if (first.empty()) {
            first = std::move(problem);
            return;
        }
        ++more;
        last = FormatIsoDate(day);
    }
};

}  // namespace

CalendarZone ZoneOf(const ExtensionLibrary& library, CSitewrightExtension& calendar) {
    CalendarZone zone;
    zone.name = TextSetting(library.settings, calendar, "timeZone").ToUtf8();
    // Both an empty name and one the system does not have leave known false; callers that must
    // tell them apart look at name.
    zone.known = !zone.name.empty() && IsTimeZoneName(zone.name);
    zone.visitorClock =
        NumberSetting(library.settings, calendar, "timesShownIn") == TimesInVisitorZone;
    return zone;
}

std::string ZoneLineText(const CalendarZone& zone) {
    if (!zone.known) return {};
    return ", times in " + zone.name +
           (zone.visitorClock ? ", shown on each visitor's own clock" : ", shown on its clock");
}

void ReportZoneSettings(Report& report, const std::string& id, const CalendarZone& zone) {
    if (zone.name.empty()) {
        if (zone.visitorClock)
            report.Note(id, "timesShownIn",
                        "the visitor's zone needs a timeZone to convert from: without one the "
                        "times are floating, shown as written on every visitor's clock");
        return;
    }
    if (zone.known) return;
    const std::string effect = ": the page shows the times floating, as without a zone";
    // Without the system's zone data the name cannot be judged, so the warning says it is
    // unchecked and why, instead of calling it wrong and suggesting similar names.
    if (const std::string missing = TimeZonesMissing(); !missing.empty())
        return report.Warning(id, "timeZone",
                              QuoteText(zone.name) + " is not checked, as " + missing + effect);
    report.Warning(id, "timeZone",
                   QuoteText(zone.name) + " is no time zone the system knows" +
                       DidYouMean(NearestNames(zone.name, TimeZoneNames())) + effect);
}

std::vector<std::string> WallTimeProblems(const CalendarZone& zone, const EventText& event) {
    std::vector<std::string> problems;
    if (!zone.known) return problems;
    if (std::string p = WallTimeProblem(zone, "starttime", event.startdate, event.starttime);
        !p.empty())
        problems.push_back(p);
    const std::string& endDate = event.enddate.empty() ? event.startdate : event.enddate;
    if (std::string p = WallTimeProblem(zone, "endtime", endDate, event.endtime); !p.empty())
        problems.push_back(p);
    return problems;
}

std::vector<std::string> RepeatWallTimeProblems(const CalendarZone& zone, const EventText& event,
                                                const RepeatRange& range) {
    std::vector<std::string> problems;
    const RuleReading reading = ReadRecurrenceRule(event.rrule);
    const std::optional<RuleStart> start = RuleStartOf(event);
    // An event without a time of day has no wall time to check, and without a readable rule or
    // start there is nothing to expand.
    if (!zone.known || reading.rule.empty() || !start || !start->timed) return problems;
    std::vector<CivilDate> exceptions;
    std::string unread;
    ReadExceptionDates(event.exdate, exceptions, unread);
    // Each repeat ends as many days after its start as the event does.
    CivilDate endDay;
    const int endSecond = SecondOfDay(event.endtime);
    const bool ends =
        endSecond >= 0 && ReadIsoDate(event.enddate.empty() ? event.startdate : event.enddate, endDay);
    // Counted in days, not seconds, so a clock change in between cannot shift the end. An event
    // from 2024-03-30 22:00 to 2024-03-31 02:30 gives 1, and its repeat on 2024-04-06 has its end
    // checked on 2024-04-07.
    const int64_t endAfter = ends ? DayNumber(endDay) - DayNumber(start->date) : 0;
    // [start, end][skipped, doubled]
    RepeatsAlike alike[2][2];
    for (const RuleStart& repeat :
         ExpandRecurrence(reading.rule, *start, exceptions, range.first, AddDays(range.last, 1),
                          kCalendarFileBudget)) {
        // WallTimeProblems already covers this date; keeping it would report the same problem
        // twice.
        if (repeat.date == start->date) continue;  // the event's own start and end
        const int second = repeat.hour * 3600 + repeat.minute * 60 + repeat.second;
        // Field 0 is the start and 1 the end, matching the rows of alike. An event without a
        // readable end is checked for its start only.
        for (int field = 0; field < 2; ++field) {
            if (field == 1 && !ends) break;
            const CivilDate day = field == 0 ? repeat.date : AddDays(repeat.date, endAfter);
            const int at = field == 0 ? second : endSecond;
            // Read here to pick the column, skipped or doubled; WallTimeProblem reads it again for
            // the text, which is built only for the repeats affected.
            const std::optional<WallTime> wall = ReadWallTime(zone.name, day, at);
            if (!wall || wall->fit == WallFit::Once) continue;
            alike[field][wall->fit == WallFit::Skipped ? 0 : 1].Add(
                WallTimeProblem(zone, field == 0 ? "a repeat's starttime" : "a repeat's endtime",
                                day, at),
                day);
        }
    }
    // Gives at most four texts, starts before ends and skipped before doubled. With more at 2, a
    // text goes on "; so do 2 more repeats the page draws, the last on ...".
    for (const auto& field : alike)
        for (const RepeatsAlike& kind : field) {
            if (kind.first.empty()) continue;
            problems.push_back(kind.first);
            if (kind.more > 0)
                problems.back() += "; so do " + std::to_string(kind.more) +
                                   (kind.more == 1 ? " more repeat" : " more repeats") +
                                   " the page draws, the last on " + kind.last;
        }
    return problems;
}

void ZonelessCalendars::Add(const std::string& id, const CalendarZone& zone, int dataSource) {
    const DataSourceRow* source = FindDataSource(dataSource);
    if (zone.known || !source) return;
    // The times in an iCalendar file or feed can carry a zone of their own, so they count as zoned
    // even though the calendar has none set. Other known sources count as floating.
    const bool zonedTimes =
        source->events == EventsPart::CalendarFile || source->events == EventsPart::Feed;
    std::string& first = zonedTimes ? zoned : floating;
    if (first.empty()) first = id;
}

// The class needs the leading "::" because the member function of the same name hides it in here.
// One kind of calendar alone gives no note, as there is nothing to differ from.
void ZonelessCalendars::Report(::Report& report) const {
    if (floating.empty() || zoned.empty()) return;
    report.Note(floating, "timeZone",
                "its times are floating, shown as written on every visitor's clock, while the "
                "iCalendar times of " + zoned +
                    " are shown on the visitor's own clock: a visitor in another zone sees the "
                    "two apart by the difference of the clocks; give both calendars a timeZone");
}
