// An event's fields (the seven, and a repeating event's rule and exception dates) as UTF-8 texts the host checks and edits, made by core's one split
// of the record (core/event_record.h).
#pragma once

#include <string>
#include <vector>

#include "calendar/calendar_event.h"
#include "platform/cstring.h"

struct EventText {
    std::string title, startdate, starttime, enddate, endtime, color, url, rrule, exdate;

    // The texts of an event as every source gives it.
    static EventText FromEvent(const CalendarEvent& event);
    // The fields of record, split at separator as the page's script splits them.
    static EventText FromRecord(const CString& record, std::u16string_view separator = u"|");
    // The fields of a record split elsewhere (the library's nine texts, in UTF-8).
    static EventText FromFields(const std::string_view* fields);
    // The record of the fields, joined with "|"; none may hold "|". Without a rule and
    // exception dates it ends after the seventh field, as records always did.
    CString ToRecord() const;
};

// The fields by name, in record order: the record's names, and the short name the events
// command also takes (start, time, end, repeat, except) or nullptr.
struct EventTextField {
    const char* name;
    const char* alias;
    std::string EventText::*member;
};
const std::vector<EventTextField>& EventTextFields();
const EventTextField* FindEventTextField(const std::string& name);
