/*
 * Writes the occurrences of a calendar file into the page script as an array of event objects.
 * Each occurrence first becomes a record of joined fields, the form AppendEventObjects takes. One
 * PageRange serves both the reading and the writing, so the two agree on the dates covered.
 */
#include "output/calendar_events.h"

#include <string_view>
#include <vector>

#include "calendar/event_details.h"
#include "core/extension.h"
#include "output/calendar_file.h"
#include "output/event_script.h"

using namespace std::string_view_literals;

namespace {

// A unit no text of an event holds once it is read: the fields are joined at it.
constexpr char16_t kSeparator = u'\x1f';

// Removing the separator from the text keeps a stray one from shifting the later fields. Every
// field ends with a separator, the last included.
void AppendField(CString& record, const std::string& text) {
    CString field = CString::FromUtf8(text);
    field.Remove(kSeparator);
    record += field;
    record += kSeparator;
}

// "2027-03-10T17:00:00Z" as the record's date and time fields.
void AppendTime(CString& record, const std::string& time) {
    // A date alone, "2027-03-10", has no "T": it becomes the date field and the time field is
    // empty, so a time always fills two fields.
    const size_t t = time.find('T');
    AppendField(record, time.substr(0, t));
    AppendField(record, t == std::string::npos ? std::string() : time.substr(t + 1));
}

}  // namespace

void AppendCalendarFileEvents(const CSitewrightExtension& calendar, CString& script,
                              size_t roomAfter) {
    script += u"   var events = [\r\n"sv;
    const CalendarRange range = PageRange(calendar.initialDate);
    const CalendarFileContent content = ReadCalendarFile(calendar.localFilePath, range);
    std::vector<CString> records;
    records.reserve(content.occurrences.size());
    for (const CalendarOccurrence& occurrence : content.occurrences) {
        CString record;
        AppendField(record, occurrence.title);
        AppendTime(record, occurrence.start);
        AppendTime(record, occurrence.end);
        AppendField(record, occurrence.color);
        AppendField(record, occurrence.url);
        // The seven fields so far are enough for a plain event. Details start after the ninth, so
        // the two empty fields are added only when a detail follows.
        if (!occurrence.description.empty() || !occurrence.location.empty() ||
            !occurrence.category.empty() || occurrence.cancelled) {
            // No rule or exception dates: the file's repeats are drawn out already.
            record += kSeparator;
            record += kSeparator;
            std::u16string details;
            for (const std::string* text :
                 {&occurrence.description, &occurrence.location, &occurrence.category}) {
                AppendEventDetail(details, CString::FromUtf8(*text).view(),
                                  std::u16string_view(&kSeparator, 1));
                // Added after an empty text as well, so the status is always the fourth detail.
                details += kSeparator;
            }
            if (occurrence.cancelled) details += kCancelledStatus;
            // Appended directly, since AppendField would strip the separators between the details.
            record += std::u16string_view(details);
        }
        records.push_back(std::move(record));
    }
    // The views point into records, so they are taken once it is complete, and it must stay
    // unchanged until the objects are written.
    std::vector<std::u16string_view> views;
    views.reserve(records.size());
    for (const CString& record : records) views.push_back(record.view());
    // The 16 extra units cover the ten of the closing line below.
    AppendEventObjects(script, views, std::u16string_view(&kSeparator, 1), range, roomAfter + 16);
    script += u"      ];\r\n"sv;
}
