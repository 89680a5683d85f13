#include "output/calendar_export.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <map>

#include "calendar/calendar_event.h"
#include "calendar/repeat_rule.h"
#include "core/extension.h"
#include "output/calendar_file.h"
#include "output/calendar_zone.h"
#include "output/ical_support.h"
#include "output/local_sources.h"
#include "output/script_link.h"

namespace {

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string Trimmed(std::u16string_view field) { return Trimmed(ToUtf8(field)); }

// "YYYY-MM-DD" and "HH:MM[:SS]" as a libical time; null when they are not.
icaltimetype RecordTime(const std::string& date, const std::string& clock) {
    int y, m, d;
    char tail;
    if (date.size() != 10 || std::sscanf(date.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3)
        return Ical().icaltime_null_time();
    icaltimetype time = Ical().icaltime_null_date();
    time.year = y;
    time.month = m;
    time.day = d;
    if (!clock.empty()) {
        int h, min, s = 0;
        const int read = std::sscanf(clock.c_str(), "%2d:%2d:%2d", &h, &min, &s);
        if (read < 2 || h > 23 || min > 59 || s > 59) return Ical().icaltime_null_time();
        time.is_date = 0;
        time.hour = h;
        time.minute = min;
        time.second = s;
    }
    if (!IsRealDate({y, m, d})) return Ical().icaltime_null_time();
    return time;
}

// A colour name as RFC 7986 wants it; "#rrggbb" has no place in COLOR.
bool IsColorName(const std::string& color) {
    if (color.empty()) return false;
    for (unsigned char c : color)
        if (!std::isalpha(c)) return false;
    return true;
}

// The rule as the record keeps it (an RRULE value, its parts split at ";" or blanks, or a
// readable form), with its UNTIL of the start's kind; no rule when the page would not draw it.
bool ReadRule(const std::string& text, icaltimetype start, icalrecurrencetype& rule) {
    const RuleReading reading = ReadRecurrenceRule(text);
    if (reading.rule.empty()) return false;
    RuleStart first{{start.year, start.month, start.day}, !start.is_date, start.hour, start.minute,
                    start.second};
    rule = Ical().icalrecurrencetype_from_string(PageRule(reading.rule, first).c_str());
    Ical().icalerror_clear_errno();
    return rule.freq != ICAL_NO_RECURRENCE;
}

// A property of a wall time of the zone (none: floating) carries the zone's TZID; a date never.
icalproperty* InZone(icalproperty* property, const icaltimetype& time, const std::string& zone) {
    if (!zone.empty() && !time.is_date)
        Ical().icalproperty_add_parameter(property, Ical().icalparameter_new_tzid(zone.c_str()));
    return property;
}

// The zone's VTIMEZONE from libical's built-in zones, under the zone's own name as its TZID.
void AddZone(icalcomponent* calendar, const std::string& zone) {
    icaltimezone* builtin = Ical().icaltimezone_get_builtin_timezone(zone.c_str());
    icalcomponent* definition = builtin ? Ical().icaltimezone_get_component(builtin) : nullptr;
    if (!definition) return;
    icalcomponent* copy = Ical().icalcomponent_new_clone(definition);
    if (icalproperty* tzid = Ical().icalcomponent_get_first_property(copy, ICAL_TZID_PROPERTY))
        Ical().icalproperty_set_tzid(tzid, zone.c_str());
    Ical().icalcomponent_add_component(calendar, copy);
}

// libical writes a CATEGORIES value as it is given, commas unescaped, so a category holding one
// would read as two; it is given with a character no text holds where each comma stands, which
// the written text then has as the escaped comma.
constexpr std::string_view kCategoryComma = "\xEF\xBF\xBF";  // U+FFFF, a noncharacter

std::string CategoryValue(std::u16string_view category) {
    std::string value = ToUtf8(category);
    for (size_t at = value.find(kCategoryComma); at != std::string::npos;
         at = value.find(kCategoryComma, at))
        value.erase(at, kCategoryComma.size());
    for (size_t at = value.find(','); at != std::string::npos; at = value.find(',', at))
        value.replace(at, 1, kCategoryComma);
    return value;
}

std::string WithCategoryCommas(std::string text) {
    for (size_t at = text.find(kCategoryComma); at != std::string::npos;
         at = text.find(kCategoryComma, at))
        text.replace(at, kCategoryComma.size(), "\\,");
    return text;
}

}  // namespace

bool HasCalendarFile(const CSitewrightExtension& calendar) {
    const DataSourceRow* source = FindDataSource(calendar.dataSource);
    return source && source->eventsKnown;
}

namespace {

bool ReadsCalendarFile(const CSitewrightExtension& calendar) {
    const DataSourceRow* source = FindDataSource(calendar.dataSource);
    return source && source->events == EventsPart::CalendarFile;
}

}  // namespace

namespace {

// True when the toolbar text names the button among its words (split at "," and " ").
bool NamesButton(std::u16string_view toolbar, std::u16string_view button) {
    size_t at = 0;
    while (at <= toolbar.size()) {
        size_t end = toolbar.find_first_of(u", ", at);
        if (end == std::u16string_view::npos) end = toolbar.size();
        if (toolbar.substr(at, end - at) == button) return true;
        at = end + 1;
    }
    return false;
}

}  // namespace

bool NamesSubscribeButton(const CSitewrightExtension& calendar) {
    return NamesButton(calendar.navigation.view(), u"subscribe") ||
           NamesButton(calendar.views.view(), u"subscribe");
}

bool WritesCalendarFile(const CSitewrightExtension& calendar) {
    return HasCalendarFile(calendar) &&
           (NamesSubscribeButton(calendar) || calendar.publishCalendarFile != 0) &&
           IcalMissing().empty();
}

namespace {

bool IsDeviceName(CString stem) {
    stem.MakeUpper();
    const std::u16string_view name = stem.view();
    if (name == u"CON" || name == u"PRN" || name == u"AUX" || name == u"NUL") return true;
    return name.size() == 4 && (name.starts_with(u"COM") || name.starts_with(u"LPT")) &&
           name[3] >= u'1' && name[3] <= u'9';
}

}  // namespace

CString AskedCalendarFileName(const CSitewrightExtension& calendar) {
    CString name = calendar.calendarFileName;
    if (name.IsEmpty() || name.GetLength() > 100 || name[0] == u'.') return {};
    for (char16_t c : name.view())
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
              c == u'-' || c == u'_' || c == u'.'))
            return {};
    CString extension = name.Right(4);
    extension.MakeLower();
    if (extension != u".ics") name += u".ics";
    const int dot = name.Find(u'.');
    if (IsDeviceName(dot < 0 ? name : name.Left(dot))) return {};
    return name;
}

CString CalendarFileName(const CSitewrightExtension& calendar) {
    if (CString asked = AskedCalendarFileName(calendar); !asked.IsEmpty()) return asked;
    CString name = calendar.uniqueName;
    if (name.IsEmpty()) name.Format(u"dayloom%d", calendar.objectId);
    return name + u".ics";
}

std::string RecordsCalendarText(std::span<const CString> records, std::u16string_view separator,
                                std::string_view uidSeed, std::string_view timeZone) {
    if (!IcalMissing().empty()) return {};
    IcalCalendar calendar = NewIcalCalendar();
    const std::string zone(timeZone);
    bool zoned = false;  // a wall time of the zone was written: the file defines the zone
    const icaltimetype now = Ical().icaltime_from_timet_with_zone(
        std::time(nullptr), 0, Ical().icaltimezone_get_utc_timezone());
    std::map<std::string, int> seen;  // equal records get UIDs of their own
    for (const CString& record : records) {
        const CalendarEvent e = EventOfRecord(record.view(), separator);
        const icaltimetype start = RecordTime(Trimmed(e.startDate), Trimmed(e.startTime));
        if (Ical().icaltime_is_null_time(start)) continue;
        icalcomponent* event = Ical().icalcomponent_new(ICAL_VEVENT_COMPONENT);
        const std::string identity = std::string(uidSeed) + "\n" + record.ToUtf8();
        const int repeat = seen[identity]++;
        Ical().icalcomponent_add_property(
            event, Ical().icalproperty_new_uid(
                       StableUid(identity + "\n" + std::to_string(repeat)).c_str()));
        Ical().icalcomponent_add_property(event, Ical().icalproperty_new_dtstamp(now));
        Ical().icalcomponent_add_property(
            event, Ical().icalproperty_new_summary(ToUtf8(e.title).c_str()));
        Ical().icalcomponent_add_property(
            event, InZone(Ical().icalproperty_new_dtstart(start), start, zone));
        zoned = zoned || (!zone.empty() && !start.is_date);
        // An end the page's calendar would not take is no end.
        const std::string endTime = Trimmed(e.endTime);
        icaltimetype end =
            RecordTime(Trimmed(e.endDate), start.is_date ? "" : endTime.empty() ? "00:00" : endTime);
        if (!Ical().icaltime_is_null_time(end) && end.is_date == start.is_date &&
            Ical().icaltime_compare(end, start) > 0)
            Ical().icalcomponent_add_property(
                event, InZone(Ical().icalproperty_new_dtend(end), end, zone));
        if (const std::string color = Trimmed(e.color); IsColorName(color))
            Ical().icalcomponent_add_property(event, Ical().icalproperty_new_color(color.c_str()));
        if (const std::string url = Trimmed(e.url);
            !url.empty() && !IsScriptLink(CString::FromUtf8(url).view()))
            Ical().icalcomponent_add_property(event, Ical().icalproperty_new_url(url.c_str()));
        // Text as it is: libical escapes it for the file.
        if (!e.description.empty())
            Ical().icalcomponent_add_property(
                event, Ical().icalproperty_new_description(ToUtf8(e.description).c_str()));
        if (!e.location.empty())
            Ical().icalcomponent_add_property(
                event, Ical().icalproperty_new_location(ToUtf8(e.location).c_str()));
        if (!e.category.empty())
            Ical().icalcomponent_add_property(
                event, Ical().icalproperty_new_categories(CategoryValue(e.category).c_str()));
        if (e.cancelled)
            Ical().icalcomponent_add_property(
                event, Ical().icalproperty_new_status(ICAL_STATUS_CANCELLED));
        icalrecurrencetype rule;
        if (ReadRule(Trimmed(e.rule), start, rule)) {
            Ical().icalcomponent_add_property(event, Ical().icalproperty_new_rrule(rule));
            std::string dates = Trimmed(e.exceptDates);
            for (size_t at = 0; at <= dates.size();) {
                size_t comma = dates.find(',', at);
                if (comma == std::string::npos) comma = dates.size();
                icaltimetype day = RecordTime(Trimmed(dates.substr(at, comma - at)), "");
                if (!Ical().icaltime_is_null_time(day)) {
                    if (!start.is_date) {
                        day.is_date = 0;
                        day.hour = start.hour;
                        day.minute = start.minute;
                        day.second = start.second;
                    }
                    Ical().icalcomponent_add_property(
                        event, InZone(Ical().icalproperty_new_exdate(day), day, zone));
                }
                at = comma + 1;
            }
        }
        Ical().icalcomponent_add_component(calendar.get(), event);
    }
    if (zoned) AddZone(calendar.get(), zone);
    return WithCategoryCommas(CalendarText(calendar.get()));
}

std::string CalendarFileText(const CSitewrightExtension& calendar) {
    if (!HasCalendarFile(calendar) || !IcalMissing().empty()) return {};
    if (ReadsCalendarFile(calendar)) {
        CalendarFileContent content =
            ReadCalendarFile(calendar.localFilePath, PageRange(calendar.initialDate));
        if (content.read) return content.cleaned;
        IcalCalendar empty = NewIcalCalendar();
        return CalendarText(empty.get());
    }
    CStringArray records;
    std::u16string_view separator;
    ReadKnownRecords(calendar, records, separator);
    std::vector<CString> list(records.begin(), records.end());
    return RecordsCalendarText(list, separator, CalendarFileName(calendar).ToUtf8(),
                               PageTimeZone(calendar).ToUtf8());
}
