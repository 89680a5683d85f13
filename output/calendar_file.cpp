#include "output/calendar_file.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "calendar/civil_date.h"
#include "output/ical_support.h"
#include "platform/file_read.h"
#include "platform/ical_library.h"

namespace {

// The text after the property's "TZID=", or null.
const char* TzidOf(icalproperty* property) {
    icalparameter* tzid = Ical().icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
    return tzid ? Ical().icalparameter_get_tzid(tzid) : nullptr;
}

struct Reader {
    icalcomponent* root;
    CalendarFileContent& content;
    std::set<std::string> unresolved;

    // The time with the zone its property names: the file's VTIMEZONE, else the system's.
    icaltimetype Zoned(icaltimetype time, icalproperty* property) {
        if (Ical().icaltime_is_null_time(time) || time.is_date || Ical().icaltime_is_utc(time))
            return time;
        const char* tzid = TzidOf(property);
        if (!tzid) return time;
        icaltimezone* zone = Ical().icalcomponent_get_timezone(root, tzid);
        if (!zone) zone = Ical().icaltimezone_get_builtin_timezone(tzid);
        if (!zone) zone = Ical().icaltimezone_get_builtin_timezone_from_tzid(tzid);
        if (zone)
            time.zone = zone;
        else
            unresolved.insert(tzid);
        return time;
    }

    icaltimetype Time(icalcomponent* event, icalproperty_kind kind) {
        icalproperty* property = Ical().icalcomponent_get_first_property(event, kind);
        if (!property) return Ical().icaltime_null_time();
        icaltimetype time =
            kind == ICAL_DTSTART_PROPERTY ? Ical().icalproperty_get_dtstart(property)
            : kind == ICAL_DTEND_PROPERTY ? Ical().icalproperty_get_dtend(property)
                                          : Ical().icalproperty_get_recurrenceid(property);
        return Zoned(time, property);
    }
};

std::string TextProperty(icalcomponent* event, icalproperty_kind kind) {
    icalproperty* property = Ical().icalcomponent_get_first_property(event, kind);
    if (!property) return {};
    const char* value = Ical().icalproperty_get_value_as_string(property);
    // SUMMARY and the like are TEXT, whose escapes the value form keeps: take the text itself.
    if (kind == ICAL_SUMMARY_PROPERTY) value = Ical().icalproperty_get_summary(property);
    if (kind == ICAL_DESCRIPTION_PROPERTY) value = Ical().icalproperty_get_description(property);
    if (kind == ICAL_LOCATION_PROPERTY) value = Ical().icalproperty_get_location(property);
    return value ? value : "";
}

// The first name of the first CATEGORIES (a list separated by ","), without blanks around it.
std::string FirstCategory(icalcomponent* event) {
    icalproperty* property =
        Ical().icalcomponent_get_first_property(event, ICAL_CATEGORIES_PROPERTY);
    const char* value = property ? Ical().icalproperty_get_categories(property) : nullptr;
    std::string first = value ? value : "";
    first = first.substr(0, first.find(','));
    const size_t begin = first.find_first_not_of(" \t");
    if (begin == std::string::npos) return {};
    return first.substr(begin, first.find_last_not_of(" \t") - begin + 1);
}

bool IsRealTime(icaltimetype time) {
    if (Ical().icaltime_is_null_time(time) || time.year < 1 || time.month < 1 || time.month > 12 ||
        time.day < 1 || time.day > Ical().icaltime_days_in_month(time.month, time.year))
        return false;
    return time.is_date || (time.hour < 24 && time.minute < 60 && time.second < 61);
}

// Why an event cannot be shown, or empty.
std::string Unreadable(icalcomponent* event, icaltimetype start) {
    for (icalproperty* error =
             Ical().icalcomponent_get_first_property(event, ICAL_XLICERROR_PROPERTY);
         error; error = Ical().icalcomponent_get_next_property(event, ICAL_XLICERROR_PROPERTY)) {
        const char* text = Ical().icalproperty_get_xlicerror(error);
        return std::string("libical: ") + (text ? text : "unreadable property");
    }
    if (!Ical().icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY))
        return "it has no start (DTSTART)";
    if (!IsRealTime(start)) return "its start (DTSTART) is no date";
    return {};
}

struct Instance {
    icalcomponent* event;
    icaltimetype start;
};

class Expander {
public:
    Expander(Reader& reader, const CalendarRange& range) : reader_(reader), range_(range) {}

    void Add(icalcomponent* event, icaltimetype start, int number) {
        CalendarFileContent& content = reader_.content;
        const std::string uid = TextProperty(event, ICAL_UID_PROPERTY);
        const bool repeats = Ical().icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY) ||
                             Ical().icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY);
        ++content.events;
        if (repeats) ++content.series;
        if (!repeats) {
            if (InRange(start)) Emit(event, start, /*master=*/true);
            return;
        }
        std::set<std::string> excluded;
        for (icalproperty* p = Ical().icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY);
             p; p = Ical().icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY))
            excluded.insert(InstanceKey(reader_.Zoned(Ical().icalproperty_get_exdate(p), p)));

        std::vector<icaltimetype> starts;
        bool cut = false;
        for (icalproperty* p = Ical().icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
             p; p = Ical().icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY))
            cut |= Repeat(Ical().icalproperty_get_rrule(p), start, starts);
        for (icalproperty* p = Ical().icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY);
             p; p = Ical().icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY)) {
            const icaldatetimeperiodtype value = Ical().icalproperty_get_rdate(p);
            icaltimetype time =
                Ical().icaltime_is_null_time(value.time) ? value.period.start : value.time;
            if (InRange(time)) starts.push_back(reader_.Zoned(time, p));
        }
        std::set<std::string> seen;
        int shown = 0;
        for (const icaltimetype& time : starts) {
            const std::string key = InstanceKey(time);
            if (!seen.insert(key).second || excluded.count(key) ||
                excluded.count(DateKey(time)))
                continue;
            if (overridden_.count({uid, key})) continue;  // drawn from its own event
            if (shown == kMaxOccurrences) {
                cut = true;
                break;
            }
            ++shown;
            Emit(event, time, false, start);
        }
        if (cut)
            content.problems.push_back(
                EventName(event, number) + ": repeats only from " + range_.first + " to " +
                range_.last + ", at most " + std::to_string(kMaxOccurrences) +
                " times: the visitor does not see the later ones");
    }

    // A moved or cancelled occurrence: its own event replaces the one its RECURRENCE-ID names
    // (a cancelled one is shown cancelled, where it now stands).
    void AddOverride(icalcomponent* event, icaltimetype recurrenceId, icaltimetype start) {
        overridden_.insert({TextProperty(event, ICAL_UID_PROPERTY), InstanceKey(recurrenceId)});
        if (InRange(start)) moved_.push_back({event, start});
    }

    void EmitMoved() {
        for (const Instance& instance : moved_) Emit(instance.event, instance.start, true);
    }

    static std::string EventName(icalcomponent* event, int number) {
        std::string summary = TextProperty(event, ICAL_SUMMARY_PROPERTY);
        return "event " + std::to_string(number) + " \"" + summary + "\"";
    }

private:
    bool InRange(icaltimetype time) const {
        const std::string date = IcalDate(time);
        return date >= range_.first && date <= range_.last;
    }

    // Adds the rule's starts in the range; true when the rule was cut short.
    bool Repeat(icalrecurrencetype rule, icaltimetype start, std::vector<icaltimetype>& starts) {
        icalrecur_iterator* it = Ical().icalrecur_iterator_new(rule, start);
        if (!it) return false;
        bool cut = false;
        // A rule of every minute since long ago still ends.
        for (int step = 0;; ++step) {
            icaltimetype next = Ical().icalrecur_iterator_next(it);
            if (Ical().icaltime_is_null_time(next)) break;
            if (step > 200000) {
                cut = true;
                break;
            }
            next.zone = start.zone;
            next.is_date = start.is_date;
            if (IcalDate(next) > range_.last) break;
            if (InRange(next)) starts.push_back(next);
        }
        Ical().icalrecur_iterator_free(it);
        return cut;
    }

    void Emit(icalcomponent* event, icaltimetype start, bool own,
              icaltimetype seriesStart = Ical().icaltime_null_time()) {
        CalendarOccurrence occurrence;
        occurrence.title = TextProperty(event, ICAL_SUMMARY_PROPERTY);
        occurrence.color = TextProperty(event, ICAL_COLOR_PROPERTY);
        occurrence.url = TextProperty(event, ICAL_URL_PROPERTY);
        occurrence.description = TextProperty(event, ICAL_DESCRIPTION_PROPERTY);
        occurrence.location = TextProperty(event, ICAL_LOCATION_PROPERTY);
        occurrence.category = FirstCategory(event);
        occurrence.cancelled = Ical().icalcomponent_get_status(event) == ICAL_STATUS_CANCELLED;
        occurrence.start = PageTime(start);
        // Every occurrence lasts as long as the event's first.
        icaltimetype first = own ? start : seriesStart;
        icaltimetype end = reader_.Time(event, ICAL_DTEND_PROPERTY);
        if (!Ical().icaltime_is_null_time(end)) {
            end = Ical().icaltime_add(start, Ical().icaltime_subtract(end, first));
        } else if (icalproperty* p =
                       Ical().icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY)) {
            end = Ical().icaltime_add(start, Ical().icalproperty_get_duration(p));
        } else if (start.is_date) {
            end = start;
            Ical().icaltime_adjust(&end, 1, 0, 0, 0);
        }
        if (!Ical().icaltime_is_null_time(end)) {
            end.zone = start.zone;
            end.is_date = start.is_date;
            occurrence.end = PageTime(end);
            // A one-day all-day event needs no end.
            if (start.is_date && occurrence.end == DayAfter(occurrence.start)) occurrence.end.clear();
        }
        reader_.content.occurrences.push_back(std::move(occurrence));
    }

    static std::string DayAfter(const std::string& date) {
        icaltimetype day = Ical().icaltime_from_string(date.c_str());
        Ical().icaltime_adjust(&day, 1, 0, 0, 0);
        return IcalDate(day);
    }

    Reader& reader_;
    const CalendarRange& range_;
    std::set<std::pair<std::string, std::string>> overridden_;
    std::vector<Instance> moved_;
};

}  // namespace

CalendarRange PageRange(const CString& initialDate) {
    if (!IcalMissing().empty()) return {};
    icaltimetype day = Ical().icaltime_today();
    if (const std::optional<CivilDate> today = Today()) {
        day.year = today->year;
        day.month = today->month;
        day.day = today->day;
    }
    const std::string initial = initialDate.ToUtf8();
    if (initial.size() >= 10) {
        const icaltimetype given = Ical().icaltime_from_string(initial.substr(0, 10).c_str());
        if (IsRealTime(given)) day = given;
    }
    icaltimetype first = day, last = day;
    first.year -= 1;
    last.year += 3;
    return {IcalDate(Ical().icaltime_normalize(first)), IcalDate(Ical().icaltime_normalize(last))};
}

CalendarFileContent ReadCalendarFile(const CString& path, const CalendarRange& range) {
    std::optional<std::string> text = ReadWholeFile(path);
    if (!text) {
        CalendarFileContent content;
        content.error = "cannot be read";
        return content;
    }
    return ReadCalendarText(std::move(*text), range);
}

namespace {

CalendarFileContent ReadCalendarTextOnce(std::string text, const CalendarRange& range) {
    CalendarFileContent content;
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        content.error = "is empty";
        return content;
    }
    IcalCalendar calendar = ParseCalendar(text);
    if (!calendar) {
        content.error = "is not an iCalendar file (it has no BEGIN:VCALENDAR)";
        return content;
    }
    content.read = true;
    Reader reader{calendar.get(), content, {}};
    Expander expander(reader, range);

    std::vector<icalcomponent*> events;
    for (icalcomponent* event =
             Ical().icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
         event;
         event = Ical().icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT))
        events.push_back(event);

    struct Master {
        icalcomponent* event;
        icaltimetype start;
        int number;
    };
    std::vector<Master> masters;
    int number = 0;
    for (icalcomponent* event : events) {
        ++number;
        const icaltimetype start = reader.Time(event, ICAL_DTSTART_PROPERTY);
        const std::string why = Unreadable(event, start);
        if (!why.empty()) {
            content.problems.push_back(Expander::EventName(event, number) + " cannot be read: " +
                                       why + ": the visitor does not see it");
            Ical().icalcomponent_remove_component(calendar.get(), event);
            Ical().icalcomponent_free(event);
            continue;
        }
        CompleteEvent(event);
        const icaltimetype recurrenceId = reader.Time(event, ICAL_RECURRENCEID_PROPERTY);
        if (!Ical().icaltime_is_null_time(recurrenceId))
            expander.AddOverride(event, recurrenceId, start);
        else
            masters.push_back({event, start, number});
    }
    // The overrides are known before their series are drawn out.
    for (const Master& master : masters) expander.Add(master.event, master.start, master.number);
    expander.EmitMoved();
    for (const std::string& tzid : reader.unresolved)
        content.problems.push_back("the time zone \"" + tzid +
                                   "\" is neither in the file (VTIMEZONE) nor in the system's "
                                   "zone data: its times are shown as the visitor's own clock "
                                   "times");
    std::stable_sort(content.occurrences.begin(), content.occurrences.end(),
                     [](const CalendarOccurrence& a, const CalendarOccurrence& b) {
                         return a.start < b.start;
                     });
    content.cleaned = CalendarText(calendar.get());
    return content;
}

}  // namespace

CalendarFileContent ReadCalendarText(std::string text, const CalendarRange& range) {
    if (!IcalMissing().empty()) {
        CalendarFileContent content;
        content.error = "cannot be read: " + LibraryMissingText("libical", IcalMissing());
        return content;
    }
    CalendarFileContent content = ReadCalendarTextOnce(std::move(text), range);
    if (!content.read) return content;
    // A damaged file (components closed out of order) can read otherwise once the parser has
    // rebuilt it: the page then shows what the download will hold.
    CalendarFileContent rebuilt = ReadCalendarTextOnce(content.cleaned, range);
    if (!rebuilt.read || rebuilt.events == content.events) return content;
    rebuilt.problems.insert(rebuilt.problems.begin(),
                            "its components are not closed in the order they were opened: it "
                            "is shown as read after mending, " +
                                std::to_string(rebuilt.events) + " events instead of " +
                                std::to_string(content.events));
    return rebuilt;
}
