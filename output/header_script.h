// The calendar's page fragments for the page's body and head.
#pragma once

#include "platform/cstring.h"

class CSitewrightExtension;

// The body markup: an empty div whose id is "$ID$", which the host replaces.
CString CalendarMarkup();

// The header script: the script elements that load FullCalendar (from the publish sub-folder
// of script files), the events array of the calendar's data source, and the calendar made
// and rendered on the element "$ID$" with the calendar's options. Setting values are escaped
// for the string literals they land in; extraOptions is written as typed, as code.
CString HeaderScript(CSitewrightExtension& calendar);

// The first day of the calendar's week: Sunday for weekStart 0, Monday for any other value.
bool WeekStartsOnMonday(int weekStart);
// That rule in words, for a weekStart none of its choices: "the week starts on Monday, as
// for every value but 0".
CString WeekStartEffect(int weekStart);
