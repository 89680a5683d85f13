// One event as a script object: the form every events array of the header script uses.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "calendar/event_record.h"
#include "output/calendar_file.h"
#include "platform/cstring.h"

// Appends the object for one record (title|startdate|starttime|enddate|endtime|color|url,
// and for a repeating event |rrule|exdate, then the details of calendar/event_details.h,
// fields split at separator, missing fields empty; the record ends at a NUL, as for
// ExtractField); `last` leaves out the comma after the object. The details become the
// properties description, location, category and status ('cancelled'), each only when it is
// there, which FullCalendar keeps in the event's extendedProps. The separator is one
// character: a single unit or a surrogate pair. Field values are escaped for their string
// literals; a link that would run script (IsScriptLink) is left out, so the event shows
// without one.
void AppendEventObject(CString& script, const CString& record, std::u16string_view separator,
                       const CalendarRange& range, bool last);

// Appends the objects of all records, the last without a comma after it: the same text as
// AppendEventObject record by record, written straight into the script's storage, which takes
// room for them (and for roomAfter units more, for what follows) once. True when an object
// repeats (has the properties of output/event_repeat.h), so the page needs the rrule plugin.
// range is the page's (PageRange), where a rule the plugin would draw otherwise has its dates.
bool AppendEventObjects(CString& script, std::span<const std::u16string_view> records,
                        std::u16string_view separator, const CalendarRange& range,
                        size_t roomAfter = 0);

// The same objects appended to script in UTF-8, the bytes of AppendEventObjects' text, written
// as UTF-8 as they are made; true as it returns true.
bool AppendEventObjectsUtf8(std::string& script, std::span<const std::u16string_view> records,
                            std::u16string_view separator, const CalendarRange& range);
// The same written into buffer from its byte used on, used moved to their end; buffer grows as
// it must and never shrinks, so one kept from call to call is filled only once.
bool WriteEventObjectsUtf8(std::string& buffer, size_t& used,
                           std::span<const std::u16string_view> records,
                           std::u16string_view separator, const CalendarRange& range);
// The same of records split once.
bool WriteEventObjectsUtf8(std::string& buffer, size_t& used, const SplitRecords& records,
                           const CalendarRange& range);

