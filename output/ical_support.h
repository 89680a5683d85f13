// Small helpers over libical shared by the reader and the writer of iCalendar files.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ical_library.h"

struct IcalFree {
    void operator()(icalcomponent* component) const { Ical().icalcomponent_free(component); }
};
using IcalCalendar = std::unique_ptr<icalcomponent, IcalFree>;

// The calendar of the text, or null when it holds none: a stream of several VCALENDAR objects
// (RFC 5545 allows one) is read as one, each zone once; *objects, when given, is their number.
// The text is read in time linear in its length, however long its lines. libical's errors stay
// in the components as X-LIC-ERROR properties (output/ical_repair.h); none of them stops the
// program.
IcalCalendar ParseCalendar(const std::string& text, int* objects = nullptr);

// A new VCALENDAR with VERSION 2.0 and this program's PRODID.
IcalCalendar NewIcalCalendar();

// "YYYY-MM-DD" of the time's own date (its wall clock in its zone).
std::string IcalDate(icaltimetype time);

// The time as a page's event object takes it: a date; a UTC instant ending in "Z" for a time
// with a zone; a floating time without one.
std::string PageTime(icaltimetype time);

// What an occurrence is told apart by: the instant of a time with a zone, the wall time of a
// floating time, the date of a date (InstanceKey); the date alone (DateKey).
std::string InstanceKey(icaltimetype time);
std::string DateKey(icaltimetype time);

// A UID from the text: the same text gives the same UID, publish after publish.
std::string StableUid(std::string_view text);

// Gives the event a UID (StableUid of its text) and a DTSTAMP (now) when it has none.
void CompleteEvent(icalcomponent* event);

// The calendar as iCalendar text: CR LF line ends, long lines folded, text escaped; a
// VERSION and PRODID when it has none.
std::string CalendarText(icalcomponent* calendar);
