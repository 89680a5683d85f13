// The calendar as an iCalendar file, NAME.ics beside its page (or where the host's publish
// folder for iCalendar files says), for visitors to add to their own calendars: written for a
// calendar whose events are known when the page is generated (its own events, a local CSV
// file, an Access table, a local iCalendar file) when it asks for it.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "output/calendar_file.h"
#include "platform/cstring.h"

class CSitewrightExtension;

// True when the calendar's events are known when its page is generated.
bool HasCalendarFile(const CSitewrightExtension& calendar);

// True when the toolbar (navigation or views) names the subscribe button.
bool NamesSubscribeButton(const CSitewrightExtension& calendar);

// True when publishing writes the file: the events are known, the calendar asks for it (its
// subscribe button, or publishCalendarFile), and libical, which writes it, can be used. A
// calendar with neither publishes no copy of its events beyond what its page shows.
bool WritesCalendarFile(const CSitewrightExtension& calendar);

// The file name calendarFileName asks for, with ".ics" added unless it ends so (in any case);
// empty when it is empty or no plain name: ASCII letters, digits, '-', '_' and '.', not
// starting with '.', at most 100 characters, and no device name of Windows (CON, NUL, COM1,
// ...). Such a name stays in its folder and needs no escaping in an address.
CString AskedCalendarFileName(const CSitewrightExtension& calendar);

// The file's name: AskedCalendarFileName, else "NAME.ics" of the calendar's name on its page
// (SetUniqueName), or "dayloomN" by its number.
CString CalendarFileName(const CSitewrightExtension& calendar);

// The file's text (RFC 5545, written by libical), or empty when !HasCalendarFile or libical
// cannot be used. An event
// keeps its UID from publish to publish while its record (or the iCalendar file's event)
// stays the same.
std::string CalendarFileText(const CSitewrightExtension& calendar);

// The iCalendar text of event records (title|startdate|starttime|enddate|endtime|color|url,
// then the repeat rule and the exception dates, then the details, split at separator), as the
// page draws them, the details as DESCRIPTION, LOCATION, CATEGORIES and STATUS:CANCELLED;
// empty when libical cannot be used. Times are floating, as the page shows them, or with a
// timeZone (an IANA name libical knows) its wall times, DTSTART;TZID=..., with the zone's
// VTIMEZONE; a record whose start is no date is left out, as the page's calendar leaves it
// out; an end time alone ends on the start's day; a repeating event starts on the first date
// the page shows, and a rule the page is given the dates of (PageDrawing Expanded) is written
// as those dates in range (RDATE). COLOR holds a colour's name, or #rrggbb for another colour
// the browser takes as one. uidSeed keeps the UIDs of two calendars apart.
std::string RecordsCalendarText(std::span<const CString> records, std::u16string_view separator,
                                std::string_view uidSeed, const CalendarRange& range,
                                std::string_view timeZone = {});
