#include "host/events/event_text.h"

#include "calendar/calendar_event.h"

const std::vector<EventTextField>& EventTextFields() {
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
    };
    return fields;
}

const EventTextField* FindEventTextField(const std::string& name) {
    for (const EventTextField& field : EventTextFields())
        if (name == field.name || (field.alias && name == field.alias)) return &field;
    return nullptr;
}

EventText EventText::FromEvent(const CalendarEvent& event) {
    return {ToUtf8(event.title),   ToUtf8(event.startDate), ToUtf8(event.startTime),
            ToUtf8(event.endDate), ToUtf8(event.endTime),   ToUtf8(event.color),
            ToUtf8(event.url),     ToUtf8(event.rule),      ToUtf8(event.exceptDates)};
}

EventText EventText::FromRecord(const CString& record, std::u16string_view separator) {
    return FromEvent(EventOfRecord(record.view(), separator));
}

EventText EventText::FromFields(const std::string_view* fields) {
    EventText text;
    const std::vector<EventTextField>& names = EventTextFields();
    for (size_t i = 0; i < names.size(); ++i) text.*names[i].member = fields[i];
    return text;
}

CString EventText::ToRecord() const {
    std::string record;
    const size_t count = rrule.empty() && exdate.empty() ? kEventFieldCount : kEventRecordFieldCount;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) record += '|';
        record += this->*EventTextFields()[i].member;
    }
    return CString::FromUtf8(record);
}
