/*
 * Builds a CalendarEvent from split record fields: the nine plain fields remain views of the
 * record's text, while the details are unescaped into strings the event owns.
 */
#include "calendar/calendar_event.h"

CalendarEvent EventOfFields(const EventFields& fields) {
    CalendarEvent event;
    event.title = fields[EventField::Title];
    event.startDate = fields[EventField::StartDate];
    event.startTime = fields[EventField::StartTime];
    event.endDate = fields[EventField::EndDate];
    event.endTime = fields[EventField::EndTime];
    event.color = fields[EventField::Color];
    event.url = fields[EventField::Url];
    event.rule = fields[EventField::Rule];
    event.exceptDates = fields[EventField::ExceptDates];
    // Without details the event leaves here, its detail texts empty and cancelled false.
    if (fields.details.empty()) return event;
    EventDetailTexts details = ReadEventDetails(fields.details, fields.separator());
    // Moved, as the local details array is not needed afterwards.
    event.description = std::move(details[static_cast<std::size_t>(EventDetail::Description)]);
    event.location = std::move(details[static_cast<std::size_t>(EventDetail::Location)]);
    event.category = std::move(details[static_cast<std::size_t>(EventDetail::Category)]);
    event.cancelled = IsCancelledStatus(details[static_cast<std::size_t>(EventDetail::Status)]);
    return event;
}
