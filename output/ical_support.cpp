#include "output/ical_support.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

constexpr const char* kProductId = "-//Dayloom//Dayloom calendar//EN";

// libical reports most faults by its error state; a fatal setting would abort the program.
void QuietErrors() {
    static const bool once = [] {
        Ical().icalerror_set_errors_are_fatal(0);
        return true;
    }();
    (void)once;
}

}  // namespace

namespace {

// The text a content line at a time, as libical's own string reader hands it out (a line with
// its line feed, in pieces of at most size - 1 bytes, up to the first NUL), but with the end of
// the line found once: libical's looks for it again for every piece, which makes a long line
// cost its length squared.
struct LineSource {
    const char* at;
    const char* end;
    const char* feed = nullptr;  // the line feed that ends the current line, or end

    static char* Next(char* out, size_t size, void* data) {
        LineSource& source = *static_cast<LineSource*>(data);
        if (source.at >= source.end || size < 2) return nullptr;
        if (source.feed < source.at) {
            const void* found = std::memchr(source.at, '\n', static_cast<size_t>(source.end - source.at));
            source.feed = found ? static_cast<const char*>(found) : source.end;
        }
        size_t length = static_cast<size_t>(source.feed - source.at) + (source.feed < source.end);
        if (length > size - 1) length = size - 1;
        std::memcpy(out, source.at, length);
        out[length] = '\0';
        source.at += length;
        return out;
    }
};

}  // namespace

IcalCalendar ParseCalendar(const std::string& text, int* objects) {
    QuietErrors();
    if (objects) *objects = 0;
    const std::string_view whole(text.c_str());  // to the first NUL, as a C string ends
    LineSource source{whole.data(), whole.data() + whole.size()};
    icalparser* parser = Ical().icalparser_new();
    Ical().icalparser_set_gen_data(parser, &source);
    const icalerrorstate state = Ical().icalerror_get_error_state(ICAL_MALFORMEDDATA_ERROR);
    Ical().icalerror_set_error_state(ICAL_MALFORMEDDATA_ERROR, ICAL_ERROR_NONFATAL);
    icalcomponent* parsed = Ical().icalparser_parse(parser, &LineSource::Next);
    Ical().icalerror_set_error_state(ICAL_MALFORMEDDATA_ERROR, state);
    Ical().icalparser_free(parser);
    if (!parsed) return nullptr;
    if (Ical().icalcomponent_isa(parsed) == ICAL_VCALENDAR_COMPONENT) {
        if (objects) *objects = 1;
        return IcalCalendar(parsed);
    }
    // Several components at the top arrive wrapped in an XROOT: a stream of calendar objects,
    // read as one, each zone once.
    IcalCalendar wrapper(parsed);
    std::vector<icalcomponent*> calendars;
    for (icalcomponent* c = Ical().icalcomponent_get_first_component(parsed, ICAL_VCALENDAR_COMPONENT);
         c; c = Ical().icalcomponent_get_next_component(parsed, ICAL_VCALENDAR_COMPONENT))
        calendars.push_back(c);
    if (calendars.empty()) return nullptr;
    if (objects) *objects = static_cast<int>(calendars.size());
    IcalCalendar calendar(calendars.front());
    Ical().icalcomponent_remove_component(parsed, calendars.front());
    for (size_t i = 1; i < calendars.size(); ++i) {
        std::vector<icalcomponent*> parts;
        for (icalcomponent* c = Ical().icalcomponent_get_first_component(calendars[i], ICAL_ANY_COMPONENT);
             c; c = Ical().icalcomponent_get_next_component(calendars[i], ICAL_ANY_COMPONENT))
            parts.push_back(c);
        for (icalcomponent* part : parts) {
            Ical().icalcomponent_remove_component(calendars[i], part);
            icalproperty* tzid = Ical().icalcomponent_isa(part) == ICAL_VTIMEZONE_COMPONENT
                                     ? Ical().icalcomponent_get_first_property(part, ICAL_TZID_PROPERTY)
                                     : nullptr;
            const char* id = tzid ? Ical().icalproperty_get_value_as_string(tzid) : nullptr;
            if (id && Ical().icalcomponent_get_timezone(calendar.get(), id)) {
                Ical().icalcomponent_free(part);
                continue;
            }
            Ical().icalcomponent_add_component(calendar.get(), part);
        }
    }
    return calendar;
}

IcalCalendar NewIcalCalendar() {
    QuietErrors();
    IcalCalendar calendar(Ical().icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    Ical().icalcomponent_add_property(calendar.get(), Ical().icalproperty_new_version("2.0"));
    Ical().icalcomponent_add_property(calendar.get(), Ical().icalproperty_new_prodid(kProductId));
    return calendar;
}

std::string IcalDate(icaltimetype time) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", time.year, time.month, time.day);
    return text;
}

std::string PageTime(icaltimetype time) {
    if (time.is_date) return IcalDate(time);
    const bool zoned = time.zone != nullptr || Ical().icaltime_is_utc(time);
    // Converted before the date is formatted, since the day can change: 00:30 on 12 March at UTC+1
    // becomes 23:30Z on 11 March. A time without a zone keeps its clock and gets no "Z".
    if (zoned) time = Ical().icaltime_convert_to_zone(time, Ical().icaltimezone_get_utc_timezone());
    char clock[16];
    std::snprintf(clock, sizeof clock, "T%02d:%02d:%02d", time.hour, time.minute, time.second);
    return IcalDate(time) + clock + (zoned ? "Z" : "");
}

// Zoned times are compared in UTC, so one instant written in two zones gives one key.
std::string InstanceKey(icaltimetype time) {
    if (time.is_date) return DateKey(time);
    return PageTime(time);
}

// The clock is ignored and no zone is converted, so a timed value gives the day as it stands in
// its own zone.
std::string DateKey(icaltimetype time) { return "D" + IcalDate(time); }

std::string StableUid(std::string_view text) {
    // FNV-1a, 64 bits: no secret to keep, only the same text to the same name.
    uint64_t hash = 14695981039346656037ull;
    // Unsigned, so that bytes above 127 are not sign-extended into the hash.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char uid[40];
    std::snprintf(uid, sizeof uid, "%016" PRIx64 "@dayloom", hash);
    return uid;
}

void CompleteEvent(icalcomponent* event) {
    // The UID comes before the stamp: it hashes the event's text, and a fresh DTSTAMP in that text
    // would change it from run to run.
    if (!Ical().icalcomponent_get_first_property(event, ICAL_UID_PROPERTY)) {
        char* text = Ical().icalcomponent_as_ical_string_r(event);
        Ical().icalcomponent_add_property(
            event, Ical().icalproperty_new_uid(StableUid(text ? text : "").c_str()));
        Ical().icalmemory_free_buffer(text);
    }
    if (!Ical().icalcomponent_get_first_property(event, ICAL_DTSTAMP_PROPERTY))
        Ical().icalcomponent_add_property(
            event, Ical().icalproperty_new_dtstamp(Ical().icaltime_from_timet_with_zone(
                       std::time(nullptr), 0, Ical().icaltimezone_get_utc_timezone())));
}

// Adds to the calendar passed in; a version or product id already there is kept.
std::string CalendarText(icalcomponent* calendar) {
    if (!Ical().icalcomponent_get_first_property(calendar, ICAL_VERSION_PROPERTY))
        Ical().icalcomponent_add_property(calendar, Ical().icalproperty_new_version("2.0"));
    if (!Ical().icalcomponent_get_first_property(calendar, ICAL_PRODID_PROPERTY))
        Ical().icalcomponent_add_property(calendar, Ical().icalproperty_new_prodid(kProductId));
    char* text = Ical().icalcomponent_as_ical_string_r(calendar);
    std::string out = text ? text : "";
    Ical().icalmemory_free_buffer(text);
    return out;
}
