/*
 * Converts between an event's record and its named UTF-8 texts. One table of names and member
 * pointers drives both directions and the lookup by name: entry i is field i of the record, so
 * reordering the table would change how records are read and written.
 */
#include "host/events/event_text.h"

#include "core/event_record.h"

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
    // The alias is tested first because comparing a string with a null pointer is undefined. The
    // pointer returned stays valid, as the table is static.
    for (const EventTextField& field : EventTextFields())
        if (name == field.name || (field.alias && name == field.alias)) return &field;
    return nullptr;
}

EventText EventText::FromRecord(const CString& record, std::u16string_view separator) {
    const EventFields split = SplitEventRecord(record.view(), separator);
    EventText event;
    for (size_t i = 0; i < kEventRecordFieldCount; ++i)
        event.*EventTextFields()[i].member = CString(std::u16string(split.fields[i])).ToUtf8();
    return event;
}

EventText EventText::FromFields(const CString* fields) {
    EventText event;
    for (size_t i = 0; i < kEventRecordFieldCount; ++i)
        event.*EventTextFields()[i].member = fields[i].ToUtf8();
    return event;
}

CString EventText::ToRecord() const {
    std::string record;
    // With exception dates but no rule, the empty rule is still written, so the dates keep their
    // place as the last field.
    const size_t count = rrule.empty() && exdate.empty() ? kEventFieldCount : kEventRecordFieldCount;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) record += '|';
        record += this->*EventTextFields()[i].member;
    }
    return CString::FromUtf8(record);
}
