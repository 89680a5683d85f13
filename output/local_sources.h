// Events read from files on the designer's machine while the page is generated.
#pragma once

#include <cstddef>
#include <string_view>

#include "calendar/event_details.h"
#include "platform/cstring.h"
#include "platform/string_array.h"

class CSitewrightExtension;

// The events array of a local CSV file (source 0: localFilePath, fields split at the
// first character of csvSeparator (FirstCharacter), "," when it is empty) or Access table (source
// 3: accessTable of the database localFilePath, fields split at ";"), read afresh on every call. An
// unreadable source gives an array with no objects. The script takes room for roomAfter units
// more, for what follows the array. True when an event repeats (see AppendEventObjects).
bool AppendLocalEvents(const CSitewrightExtension& calendar, CString& script, size_t roomAfter = 0);

// Called with each event of a calendar: where it stands in its source (see ForEachKnownEvent),
// its nine fields (title, startdate, starttime, enddate, endtime, color, url, rrule, exdate)
// and its details unescaped (description, location, category, and status: "cancelled" or
// empty), kVisitedEventTexts texts in all.
using EventVisitor = void (*)(void* context, int place, const CString* fields);
inline constexpr size_t kVisitedEventTexts = kEventRecordFieldCount + kEventDetailCount;

// The events a calendar's page holds as it is generated, split as the page's script splits
// them: those kept in the settings (source 5; place: the event's number), or read from the
// local CSV file (source 0; place: the line's number in the file, blank lines counted) or
// Access table (source 3; place: the row's number). Returns 1 when the source was read whole;
// 0 when it could not be (the events read before the failure were visited) or when the
// events are read on the web server (none visited).
int ForEachKnownEvent(const CSitewrightExtension& calendar, EventVisitor visit, void* context);

// The records of the events kept in the settings (source 5, separator "|") or of the local CSV
// file or Access table (sources 0 and 3), whole, fields after the seventh included. Returns
// as ForEachKnownEvent does.
int ReadKnownRecords(const CSitewrightExtension& calendar, CStringArray& records,
                     std::u16string_view& separator);

// 1 when path exists and is a folder (wantFolder nonzero) or a file (wantFolder 0), else 0.
int PathExists(const char16_t* path, int wantFolder);
