// The calendar's time zone in the report: the zone on the calendar's line, a zone that is
// none, and the wall times of its events that the zone's clocks skip or pass twice, with what
// the visitor sees of them.
#pragma once

#include <string>
#include <vector>

#include "calendar/repeat_range.h"
#include "host/events/event_text.h"

class CSitewrightExtension;
class ExtensionLibrary;
class Report;

struct CalendarZone {
    std::string name;           // as stored; empty: floating times
    bool known = false;         // a zone the system knows: the page reads its times in it
    bool visitorClock = false;  // timesShownIn is the visitor's zone
};

CalendarZone ZoneOf(const ExtensionLibrary& library, CSitewrightExtension& calendar);

// What the calendar's line says of it: ", times in Europe/Berlin, shown on its clock", or "".
std::string ZoneLineText(const CalendarZone& zone);

// The warnings and notes of the two settings.
void ReportZoneSettings(Report& report, const std::string& id, const CalendarZone& zone);

// The warnings of an event whose start or end the zone's clocks skip or pass twice.
std::vector<std::string> WallTimeProblems(const CalendarZone& zone, const EventText& event);

// The warnings of a repeating event whose repeats in range (the dates the page draws repeats
// in) start or end at a wall time the zone's clocks skip or pass
// twice: one for each field and kind, naming the first date and how many more. The event's
// own start and end are WallTimeProblems'; at most kCalendarFileBudget repeats are looked at.
std::vector<std::string> RepeatWallTimeProblems(const CalendarZone& zone, const EventText& event,
                                                const RepeatRange& range);

// A site's calendars without a zone, by what their times are: floating (shown as written on
// every visitor's clock) or zoned (an iCalendar source's times with a zone, shown on the
// visitor's own clock). With both on one site, a visitor abroad sees them apart by the
// difference of the clocks: the note says so, on the first calendar of each kind.
struct ZonelessCalendars {
    std::string floating, zoned;  // the element ids, empty for none
    void Add(const std::string& id, const CalendarZone& zone, int dataSource);
    void Report(::Report& report) const;
};
