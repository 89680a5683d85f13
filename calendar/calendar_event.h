// CalendarEvent: one event as every source gives it and every writer takes it (the page's
// events array, the calendar's iCalendar file, the report), its fields by name. The fields
// are views: of the record split once (calendar/event_record.h), of a file's text, or of texts
// a reader keeps; they live as long as what they view.
//
// Beside the nine fields of the record, the details (calendar/event_details.h), which every
// source fills: texts of their own, unescaped; a writer leaves its output as it was while
// they are empty. The time zone is filled by no source yet.
//
//     const CalendarEvent event = EventOfRecord(record.view(), u";");
//     if (!event.rule.empty()) ...
#pragma once

#include <string>
#include <string_view>

#include "calendar/event_details.h"
#include "calendar/event_record.h"

struct CalendarEvent {
    std::u16string_view title;
    std::u16string_view startDate, startTime;  // YYYY-MM-DD, and HH:MM[:SS] or empty
    std::u16string_view endDate, endTime;
    std::u16string_view color;  // as given: a CSS colour (calendar/css_color.h), or empty
    std::u16string_view url;
    std::u16string_view rule;         // a repeat rule (calendar/repeat_rule.h), or empty
    std::u16string_view exceptDates;  // YYYY-MM-DD separated by ","

    // Not yet filled by any source.
    std::u16string_view timeZone;  // the zone of the times (an IANA name), empty: floating

    std::u16string description;  // plain text, its lines separated by LF
    std::u16string location, category;
    bool cancelled = false;

    // Whether the visitor can learn more of it than its title and time.
    bool HasDetails() const {
        return !description.empty() || !location.empty() || !category.empty() || cancelled;
    }
};

// The event of a record's fields, as split by SplitEventRecord, its details unescaped.
CalendarEvent EventOfFields(const EventFields& fields);

// The event of one record split at separator (SplitEventRecord's rules).
inline CalendarEvent EventOfRecord(std::u16string_view record,
                                   std::u16string_view separator = u"|") {
    return EventOfFields(SplitEventRecord(record, separator));
}
