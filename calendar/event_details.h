// What a visitor can learn about an event beyond its title and time: a description (text of
// several lines), a location, a category (one name) and whether it is cancelled; and how an
// event record keeps them.
//
// In a record they follow the ninth field (the exception dates), each after a separator of its
// own, in the order of kEventDetailNames; readers from before them stop at the ninth field, or
// at the seventh, and never see them. Inside a detail a backslash escapes: "\\" is a
// backslash, "\n" a line break and "\" followed by the separator the separator itself; any
// other backslash stands for itself, so a hand-written "C:\temp" in a CSV file reads as typed.
// The escapes apply only after the ninth field, where no record written before held text.
//
//     Match|2027-03-06|15:00|||||||Home game\nbring your pass|Stadium|Football|cancelled
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "calendar/event_record.h"

enum class EventDetail : std::size_t { Description, Location, Category, Status };

inline constexpr std::size_t kEventDetailCount = 4;

// The details' names in record order: the columns of CSV files and MySQL tables, the keys of a
// JSON event and of the page's event objects.
inline constexpr std::array<std::u16string_view, kEventDetailCount> kEventDetailNames = {
    u"description", u"location", u"category", u"status"};

// The status of a cancelled event, as records keep it.
inline constexpr std::u16string_view kCancelledStatus = u"cancelled";

// The details as plain text (line breaks as LF), in the order of EventDetail.
using EventDetailTexts = std::array<std::u16string, kEventDetailCount>;

// The details of a record's text after its ninth field (EventFields::details), split at
// separator and unescaped; missing ones are empty, text after a fourth is ignored.
EventDetailTexts ReadEventDetails(std::u16string_view details, std::u16string_view separator);

// Appends value as a detail of a record split at separator: backslashes, line breaks (LF, CR
// LF and a lone CR all become "\n") and the separator escaped.
void AppendEventDetail(std::u16string& record, std::u16string_view value,
                       std::u16string_view separator = u"|");

// Appends the details to a record of nine fields, each after a "|"; the empty ones at the end
// are left out, so a record without details gains nothing.
void AppendEventDetails(std::u16string& record, const EventDetailTexts& details);

// Whether a status as a source gives it (a column, a JSON value, iCalendar's STATUS) marks a
// cancelled event: "cancelled" or "canceled" in any case, with blanks around.
bool IsCancelledStatus(std::u16string_view status);
