/*
 * Converts events between the calendar's UTF-16 form and the UTF-8 texts the host edits. The table
 * of fields sets the order that FromFields and ToRecord follow by index, and FindEventTextField
 * searches the same table by name.
 */
#include "host/events/event_text.h"

#include "calendar/calendar_event.h"

const std::vector<EventTextField>& EventTextFields() {
    // Built once and never changed, so the pointers FindEventTextField returns stay valid. Moving
    // an entry changes the layout of the records written.
    static const std::vector<EventTextField> fields = {
        {"title", nullptr, &EventText::title},
        {"startdate", "start", &EventText::startdate},
        {"starttime", "time", &EventText::starttime},
        {"enddate", "end", &EventText::enddate},
        {"endtime", nullptr, &EventText::endtime},
        {"color", nullptr, &EventText::color},
        {"url", nullptr, &EventText::url},
        {"rrule", "repeat", &EventText::rrule},
        {"exdate", "except", &EventText::exdate},
        {"description", nullptr, &EventText::description},
        {"location", nullptr, &EventText::location},
        {"category", nullptr, &EventText::category},
        {"status", "cancelled", &EventText::status},
    };
    return fields;
}

const EventTextField* FindEventTextField(const std::string& name) {
    for (const EventTextField& field : EventTextFields())
        if (name == field.name || (field.alias && name == field.alias)) return &field;
    return nullptr;
}

EventText EventText::FromEvent(const CalendarEvent& event) {
    // Filled by position: the order must match the member declarations in EventText.
    return {ToUtf8(event.title),
            ToUtf8(event.startDate),
            ToUtf8(event.startTime),
            ToUtf8(event.endDate),
            ToUtf8(event.endTime),
            ToUtf8(event.color),
            ToUtf8(event.url),
            ToUtf8(event.rule),
            ToUtf8(event.exceptDates),
            ToUtf8(event.description),
            ToUtf8(event.location),
            ToUtf8(event.category),
            event.cancelled ? ToUtf8(kCancelledStatus) : std::string()};
}

EventText EventText::FromRecord(const CString& record, std::u16string_view separator) {
    return FromEvent(EventOfRecord(record.view(), separator));
}

// fields must point to at least as many views as the table has entries, since no count is passed.
EventText EventText::FromFields(const std::string_view* fields) {
    EventText text;
    const std::vector<EventTextField>& names = EventTextFields();
    for (size_t i = 0; i < names.size(); ++i) text.*names[i].member = fields[i];
    return text;
}

CString EventText::ToRecord() const {
    std::string record;
    const bool details =
        !description.empty() || !location.empty() || !category.empty() || !status.empty();
    // Any detail forces the rule and exception fields out even when empty, so the details always
    // follow the ninth field: title "A", start "2027-03-06" and a location give
    // "A|2027-03-06|||||||" before the details.
    const size_t count =
        rrule.empty() && exdate.empty() && !details ? kEventFieldCount : kEventRecordFieldCount;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) record += '|';
        record += this->*EventTextFields()[i].member;
    }
    std::u16string text = Utf8ToUtf16(record);
    if (details) {
        EventDetailTexts texts;
        // The details are the table entries after the record's own fields, so k = 0 is the
        // description.
        for (size_t k = 0; k < kEventDetailCount; ++k)
            texts[k] = Utf8ToUtf16(this->*EventTextFields()[kEventRecordFieldCount + k].member);
        AppendEventDetails(text, texts);
    }
    return CString(std::move(text));
}
