// Events read from files on the designer's machine while the page is generated.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/event_details.h"
#include "output/calendar_file.h"
#include "output/event_periods.h"
#include "output/text_lines.h"
#include "platform/cstring.h"
#include "platform/string_array.h"

class CSitewrightExtension;

// The events array of a local CSV file (source 0: localFilePath, fields split at the
// first character of csvSeparator (FirstCharacter), "," when it is empty) or Access table (source
// 3: accessTable of the database localFilePath, fields split at ";"), read afresh on every call. An
// unreadable source gives an array with no objects. The script takes room for roomAfter units
// more, for what follows the array. True when an event repeats (see AppendEventObjects).
bool AppendLocalEvents(const CSitewrightExtension& calendar, CString& script, size_t roomAfter = 0);

// The records of the events a calendar's page holds as it is generated, each a view: of the
// events kept in the settings (source 5, separator "|"), of the lines of the local CSV file
// (source 0) or of the rows of the Access table (source 3), which it keeps.
struct KnownRecords {
    std::vector<std::u16string_view> records;
    // What the records were made of: the source, its settings and its content.
    size_t key = 0;
    std::vector<int> places;  // each record's place in its source (see ForEachKnownEvent)
    std::u16string_view separator;
    int read = 0;  // as ForEachKnownEvent returns
    CalendarRange range;  // the page's (PageRange of the calendar's initialDate)

    KnownRecords() = default;
    KnownRecords(const KnownRecords&) = delete;  // the views are into its own storage
    KnownRecords& operator=(const KnownRecords&) = delete;

    FileLines file;
    CStringArray rows;
    std::u16string separatorText;  // what separator views
    mutable std::optional<EventPeriods> periods;  // see PeriodsOf
    mutable std::optional<bool> repeats;          // see RepeatsOf
    mutable std::optional<bool> details;  // whether a record has details (output/details_view.h)
    mutable std::optional<std::vector<EventFieldMarks>> marks;  // see SplitsOf
};

// The events array of the records of a local source, as AppendLocalEvents writes it.
bool AppendLocalEvents(const KnownRecords& known, CString& script, size_t roomAfter = 0);

// Whether the calendar's page loads its events by the month (output/event_periods.h).
bool RangeLoaded(const KnownRecords& known);

// Where each record goes when the page is range-loaded, planned once for the records.
const EventPeriods& PeriodsOf(const KnownRecords& known);

// The records, each split once for the passes that go through them all (the report, the plan
// of the months, the months' files, whether any has details).
SplitRecords SplitsOf(const KnownRecords& known);

// Whether a record repeats on the page (output/event_repeat.h), found once for the records.
bool RepeatsOf(const KnownRecords& known);

// The calendar's known records. A local file is read on every call, but its records are made
// once for the same bytes (the same table), and those of the settings once for the same
// events, so the report, the page and its files, which ask in turn while a site is published,
// share one reading (kept in calendar.eventsRead). The events kept in the settings are views
// of calendar.events, valid while they stay as they are.
std::shared_ptr<const KnownRecords> KnownRecordsOf(const CSitewrightExtension& calendar);

// Called with each event of a calendar: where it stands in its source (see ForEachKnownEvent),
// its nine fields (title, startdate, starttime, enddate, endtime, color, url, rrule, exdate)
// and its details unescaped (description, location, category, and status: "cancelled" or
// empty), kVisitedEventTexts texts in all, as UTF-8 valid until visit returns; false stops
// the visits.
using EventVisitor = bool (*)(void* context, int place, const std::string_view* fields);
inline constexpr size_t kVisitedEventTexts = kEventRecordFieldCount + kEventDetailCount;

// The events a calendar's page holds as it is generated, split as the page's script splits
// them: those kept in the settings (source 5; place: the event's number), or read from the
// local CSV file (source 0; place: the line's number in the file, blank lines counted) or
// Access table (source 3; place: the row's number), until visit returns false; how many there
// are, visited or not, in *count unless it is null. Returns 1 when the source was read whole;
// 0 when it could not be (the events read before the failure were visited) or when the
// events are read on the web server (none visited).
int ForEachKnownEvent(const CSitewrightExtension& calendar, EventVisitor visit, void* context,
                      size_t* count = nullptr);

// The records of the events kept in the settings (source 5, separator "|") or of the local CSV
// file or Access table (sources 0 and 3), whole, fields after the seventh included. Returns
// as ForEachKnownEvent does.
int ReadKnownRecords(const CSitewrightExtension& calendar, CStringArray& records,
                     std::u16string_view& separator);

// 1 when path exists and is a folder (wantFolder nonzero) or a file (wantFolder 0), else 0.
int PathExists(const char16_t* path, int wantFolder);
