// The time zone a calendar's page reads its times in, and what the page carries for it: the
// luxon library with FullCalendar's plugin for it, the calendar's zone or the visitor's as
// the zone FullCalendar shows, and the line that names that zone (resources/web/js/
// time_zone.js). A calendar without a zone publishes as before: its times are floating.
#pragma once

#include <string_view>

#include "platform/cstring.h"

class CSitewrightExtension;

// The calendar's timeZone when it is a zone the system knows (calendar/time_zone.h); empty
// for none, and for a name that is none (the page then shows floating times, as without one,
// and the report warns).
CString PageTimeZone(const CSitewrightExtension& calendar);

// The page shows the visitor's own clock: a zone is set and timesShownIn says so.
bool ShowsVisitorZone(const CSitewrightExtension& calendar);

// The words of the line under the calendar in its language, "{zone}" standing for the zone's
// name as the browser gives it ("Times in {zone}", page_words.h); English for a language that
// has none.
std::u16string_view ZoneLineWords(const CString& language);

// The zone's part of the page's script, after its events (nothing without a zone).
void AppendZoneScript(CString& script, const CSitewrightExtension& calendar);
