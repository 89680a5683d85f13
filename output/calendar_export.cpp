#include "output/calendar_export.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <map>
#include <optional>
#include <vector>

#include "calendar/calendar_event.h"
#include "calendar/css_color.h"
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

// The colour as COLOR takes it (RFC 7986: a CSS colour name): a name as a name, any other
// opaque colour the browser takes as #rrggbb, which the readers of COLOR take as its text; none
// for a colour the browser would refuse or that has no one value.
std::string ColorValue(const std::string& color) {
    const CssColor read = ReadCssColor(color);
    if (read.reading != CssColorReading::Taken || !read.rgb) return {};
    std::string lower = color;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (NamedCssColor(lower)) return lower;
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", *read.rgb & 0xFF, (*read.rgb >> 8) & 0xFF,
                  (*read.rgb >> 16) & 0xFF);
    return hex;
}

RuleStart StartOf(icaltimetype time) {
    return {{time.year, time.month, time.day}, !time.is_date, time.hour, time.minute, time.second};
}

icaltimetype TimeOf(const RuleStart& start) {
    icaltimetype time = Ical().icaltime_null_date();
    time.year = start.date.year;
    time.month = start.date.month;
    time.day = start.date.day;
    if (start.timed) {
        time.is_date = 0;
        time.hour = start.hour;
        time.minute = start.minute;
        time.second = start.second;
    }
    return time;
}

// A repeating event as the page draws it: the rule as the page gets it, or its dates where the
// page is given them, and the first date it shows, which is the start only when the rule gives
// it (the page shows no start the rule does not give, where a reader of the file would).
struct Repeat {
    std::optional<icalrecurrencetype> rule;
    bool expanded = false;         // given as its dates:
    std::vector<RuleStart> dates;  // those in the page's range
    std::optional<RuleStart> first;
};

Repeat ReadRepeat(const std::string& text, const RuleStart& start,
                  const std::vector<CivilDate>& exceptions, const CalendarRange& range) {
    Repeat repeat;
    const RuleReading reading = ReadRecurrenceRule(text);
    if (reading.rule.empty() || CheckRecurrence(reading.rule, start) != RuleOutcome::Repeats)
        return repeat;
    CivilDate first, last;
    if (PageDrawing(reading.rule) == RuleDrawing::Expanded) {
        repeat.expanded = true;
        if (ReadIsoDate(range.first, first) && ReadIsoDate(range.last, last))
            repeat.dates = ExpandRecurrence(reading.rule, start, exceptions, first,
                                            AddDays(last, 1), kMaxOccurrences);
        if (!repeat.dates.empty()) repeat.first = repeat.dates.front();
        return repeat;
    }
    const std::vector<RuleStart> firstDate =
        ExpandRecurrence(reading.rule, start, {}, start.date, {9999, 12, 31}, 1);
    if (firstDate.empty()) return repeat;
    repeat.first = firstDate.front();
    icalrecurrencetype rule =
        Ical().icalrecurrencetype_from_string(PageRule(reading.rule, start).c_str());
    Ical().icalerror_clear_errno();
    if (rule.freq != ICAL_NO_RECURRENCE) repeat.rule = rule;
    return repeat;
}

std::vector<CivilDate> ExceptionDates(const std::string& text) {
    std::vector<CivilDate> dates;
    for (size_t at = 0; at <= text.size();) {
        size_t comma = text.find(',', at);
        if (comma == std::string::npos) comma = text.size();
        CivilDate date;
        if (ReadIsoDate(Trimmed(text.substr(at, comma - at)), date)) dates.push_back(date);
        at = comma + 1;
    }
    return dates;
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
    // Whole words are compared, so "subscribed" does not match "subscribe". After the last word,
    // at is one past the size and the loop ends; an empty toolbar takes one pass with an empty
    // word.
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
                                std::string_view uidSeed, const CalendarRange& range,
                                std::string_view timeZone) {
    if (!IcalMissing().empty()) return {};
    IcalCalendar calendar = NewIcalCalendar();
    const std::string zone(timeZone);
    bool zoned = false;  // a wall time of the zone was written: the file defines the zone
    const icaltimetype now = Ical().icaltime_from_timet_with_zone(
        std::time(nullptr), 0, Ical().icaltimezone_get_utc_timezone());
    std::map<std::string, int> seen;  // equal records get UIDs of their own
    for (const CString& record : records) {
        const CalendarEvent e = EventOfRecord(record.view(), separator);
        icaltimetype start = RecordTime(Trimmed(e.startDate), Trimmed(e.startTime));
        if (Ical().icaltime_is_null_time(start)) continue;
        // An end the page's calendar would not take is no end; an end time alone ends on the
        // start's day.
        const std::string endTime = Trimmed(e.endTime);
        const std::string endDate = e.endDate.empty() && !endTime.empty() ? Trimmed(e.startDate)
                                                                           : Trimmed(e.endDate);
        icaltimetype end =
            RecordTime(endDate, start.is_date ? "" : endTime.empty() ? "00:00" : endTime);
        const bool ends = !Ical().icaltime_is_null_time(end) && end.is_date == start.is_date &&
                          Ical().icaltime_compare(end, start) > 0;
        const std::vector<CivilDate> exceptions = ExceptionDates(Trimmed(e.exceptDates));
        const Repeat repeat = e.rule.empty() ? Repeat{}
                                             : ReadRepeat(Trimmed(e.rule), StartOf(start),
                                                          exceptions, range);
        if (repeat.expanded && repeat.dates.empty()) continue;  // none in the page's range
        if (repeat.first) {
            // Every occurrence lasts as long as the first.
            const icaltimetype first = TimeOf(*repeat.first);
            if (ends) end = Ical().icaltime_add(first, Ical().icaltime_subtract(end, start));
            start = first;
        }

        icalcomponent* event = Ical().icalcomponent_new(ICAL_VEVENT_COMPONENT);
        const std::string identity = std::string(uidSeed) + "\n" + record.ToUtf8();
        const int copy = seen[identity]++;
        Ical().icalcomponent_add_property(
            event, Ical().icalproperty_new_uid(
                       StableUid(identity + "\n" + std::to_string(copy)).c_str()));
        Ical().icalcomponent_add_property(event, Ical().icalproperty_new_dtstamp(now));
        Ical().icalcomponent_add_property(
            event, Ical().icalproperty_new_summary(ToUtf8(e.title).c_str()));
        Ical().icalcomponent_add_property(
            event, InZone(Ical().icalproperty_new_dtstart(start), start, zone));
        zoned = zoned || (!zone.empty() && !start.is_date);
        if (ends)
            Ical().icalcomponent_add_property(
                event, InZone(Ical().icalproperty_new_dtend(end), end, zone));
        if (const std::string color = ColorValue(Trimmed(e.color)); !color.empty())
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
        // The first is DTSTART, and an RDATE as well: RFC 5545 takes it once, and ical.js
        // draws a series of dates alone without its DTSTART.
        for (size_t i = 0; i < repeat.dates.size(); ++i) {
            icaldatetimeperiodtype date{};
            date.time = TimeOf(repeat.dates[i]);
            date.period = Ical().icalperiodtype_null_period();
            Ical().icalcomponent_add_property(
                event, InZone(Ical().icalproperty_new_rdate(date), date.time, zone));
        }
        if (repeat.rule) {
            Ical().icalcomponent_add_property(event, Ical().icalproperty_new_rrule(*repeat.rule));
            for (const CivilDate& date : exceptions) {
                RuleStart skipped = StartOf(start);
                skipped.date = date;
                Ical().icalcomponent_add_property(
                    event, InZone(Ical().icalproperty_new_exdate(TimeOf(skipped)), TimeOf(skipped), zone));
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
                               PageRange(calendar.initialDate), PageTimeZone(calendar).ToUtf8());
}
