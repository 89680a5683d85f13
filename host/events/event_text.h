// An event's fields (the seven, a repeating event's rule and exception dates, and its details)
// as UTF-8 texts the host checks and edits, made by calendar's one split of the record
// (calendar/event_record.h, calendar/event_details.h).
#pragma once

#include <string>
#include <vector>

#include "calendar/calendar_event.h"
#include "platform/cstring.h"

struct EventText {
    std::string title, startdate, starttime, enddate, endtime, color, url, rrule, exdate;
    // The details unescaped; status is "cancelled" for a cancelled event, else empty.
    std::string description, location, category, status;

    // The texts of an event as every source gives it.
    static EventText FromEvent(const CalendarEvent& event);
    // The fields of record, split at separator as the page's script splits them.
    static EventText FromRecord(const CString& record, std::u16string_view separator = u"|");
    // The thirteen texts of an event the library visits (ReadKnownEvents), in UTF-8, in the
    // order of EventTextFields.
    static EventText FromFields(const std::string_view* fields);
    // The record of the fields, joined with "|"; none of the nine may hold "|", the details
    // are escaped. Without a rule, exception dates and details it ends after the seventh
    // field, as records always did; without details after the ninth.
    CString ToRecord() const;

    bool cancelled() const { return !status.empty(); }
};

// The fields by name, in record order: the record's names, and the short name the events
// command also takes (start, time, end, repeat, except, cancelled) or nullptr.
struct EventTextField {
    const char* name;
    const char* alias;
    std::string EventText::*member;
};
const std::vector<EventTextField>& EventTextFields();
const EventTextField* FindEventTextField(const std::string& name);
