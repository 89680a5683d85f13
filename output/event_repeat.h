// What a repeating event adds to its script object: the recurrence rule with its first start
// (`rrule`), the length of each occurrence (`duration`) and the dates left out (`exdate`),
// in the forms FullCalendar's rrule plugin reads. Only a rule that is checked here reaches
// the page: the plugin stops the whole calendar on a rule it cannot read.
#pragma once

#include <string>

#include "calendar/repeat_rule.h"
#include "calendar/calendar_event.h"
#include "output/calendar_file.h"

class CSitewrightExtension;

// The first start of an event as the rule takes it: "YYYY-MM-DD" and an empty time, "HH:MM"
// or "HH:MM:SS". False for any other form (the page shows such an event as it always did).
bool ReadEventStart(std::u16string_view date, std::u16string_view time, RuleStart& start);

// The properties after the object's last value, from the "'," that closes that value to the
// rule's text without its closing quote; empty when the event has no rule, a rule that does not
// read, a start the rule cannot take, or a rule that never occurs from that start (the event
// then shows once, as without a rule). Exception dates that are no dates are left out. Every
// occurrence lasts as long as the first, whose end time without an end date is on its start's
// day. A rule the plugin would draw otherwise (PageDrawing Expanded) is given as its dates in
// range instead (RDATE, at most kMaxOccurrences of them).
std::u16string RepeatProperties(const CalendarEvent& event, const CalendarRange& range);
