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
    return event;
}
