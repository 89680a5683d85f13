#include "output/calendar_file.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "calendar/civil_date.h"
#include "calendar/css_color.h"
#include "calendar/repeat_rule.h"
#include "output/ical_repair.h"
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
    std::map<std::string, icaltimezone*> borrowed;  // zones the file names and the system has

    // The time with the zone its property names: the file's VTIMEZONE, else the system's.
    icaltimetype Zoned(icaltimetype time, icalproperty* property) {
        if (Ical().icaltime_is_null_time(time) || time.is_date || Ical().icaltime_is_utc(time))
            return time;
        const char* tzid = TzidOf(property);
        if (!tzid) return time;
        icaltimezone* zone = Ical().icalcomponent_get_timezone(root, tzid);
        if (!zone) {
            zone = Ical().icaltimezone_get_builtin_timezone(tzid);
            if (!zone) zone = Ical().icaltimezone_get_builtin_timezone_from_tzid(tzid);
            if (zone) borrowed.emplace(tzid, zone);
        }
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
    return value ? value : "";
}

bool IsRealTime(icaltimetype time) {
    if (Ical().icaltime_is_null_time(time) || time.year < 1 || time.month < 1 || time.month > 12 ||
        time.day < 1 || time.day > Ical().icaltime_days_in_month(time.month, time.year))
        return false;
    return time.is_date || (time.hour < 24 && time.minute < 60 && time.second < 61);
}

// Why an event cannot be shown, or empty; lost are the properties libical left out of it.
std::string Unreadable(icalcomponent* event, icaltimetype start,
                       const std::vector<LostProperty>& lost) {
    if (!Ical().icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY)) {
        for (const LostProperty& property : lost)
            if (property.name == "DTSTART") return LostPropertyNote(property);
        return "it has no start (DTSTART)";
    }
    if (!IsRealTime(start)) return "its start (DTSTART) is no date";
    return {};
}

// A colour as the page takes it: one the browser takes, else none.
std::string PageColor(const std::string& color) {
    return ReadCssColor(color).reading == CssColorReading::Taken ? color : std::string();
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
        if (Ical().icalcomponent_get_status(event) == ICAL_STATUS_CANCELLED) return;
        if (!repeats) {
            if (InRange(start)) {
                Emit(event, start, /*master=*/true);
                Count(uid, false);
            } else {
                ++content.outside;
            }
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
        if (shown > 0)
            Count(uid, true);
        else
            ++content.outside;
        if (cut)
            content.problems.push_back(
                EventName(event, number) + ": repeats only from " + range_.first + " to " +
                range_.last + ", at most " + std::to_string(kMaxOccurrences) +
                " times: the visitor does not see the later ones");
    }

    // A moved or cancelled occurrence: its own event replaces the one its RECURRENCE-ID names.
    void AddOverride(icalcomponent* event, icaltimetype recurrenceId, icaltimetype start) {
        overridden_.insert({TextProperty(event, ICAL_UID_PROPERTY), InstanceKey(recurrenceId)});
        if (Ical().icalcomponent_get_status(event) != ICAL_STATUS_CANCELLED && InRange(start))
            moved_.push_back({event, start});
    }

    // The moved occurrences; one whose series the file does not hold, or draws nowhere else,
    // counts as an event of its own.
    void EmitMoved() {
        for (const Instance& instance : moved_) {
            Emit(instance.event, instance.start, true);
            Count(TextProperty(instance.event, ICAL_UID_PROPERTY), false);
        }
    }

    static std::string EventName(icalcomponent* event, int number) {
        std::string summary = TextProperty(event, ICAL_SUMMARY_PROPERTY);
        return "event " + std::to_string(number) + " \"" + summary + "\"";
    }

private:
    // An event the page draws, once a UID (a series and its moved occurrences are one event).
    void Count(const std::string& uid, bool repeats) {
        if (!uid.empty() && !counted_.insert(uid).second) return;
        ++reader_.content.events;
        if (repeats) ++reader_.content.series;
    }

    bool InRange(icaltimetype time) const {
        const std::string date = IcalDate(time);
        return date >= range_.first && date <= range_.last;
    }

    // Adds the rule's starts in the range; true when the rule was cut short.
    bool Repeat(icalrecurrencetype rule, icaltimetype start, std::vector<icaltimetype>& starts) {
        if (std::optional<DayRule> day = DayRuleOfFile(rule, start)) {
            RepeatDays(*day, start, starts);
            return false;
        }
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

    // A daily or weekly rule as calendar/day_rule walks it, its UNTIL on the start's clock;
    // none for any other rule.
    static std::optional<DayRule> DayRuleOfFile(icalrecurrencetype rule, icaltimetype start) {
        icaltimetype until = rule.until;
        rule.until = Ical().icaltime_null_time();
        char* text = Ical().icalrecurrencetype_as_string_r(&rule);
        std::optional<DayRule> day = DayRuleOf(text ? text : "");
        Ical().icalmemory_free_buffer(text);
        if (!day || Ical().icaltime_is_null_time(until)) return day;
        if (!until.is_date && Ical().icaltime_is_utc(until) && start.zone && !start.is_date)
            until = Ical().icaltime_convert_to_zone(until, const_cast<icaltimezone*>(start.zone));
        day->untilDate = CivilDate{until.year, until.month, until.day};
        day->untilSecond =
            until.is_date ? -1 : until.hour * 3600 + until.minute * 60 + until.second;
        return day;
    }

    // The rule's dates in the range, at the start's time of day.
    void RepeatDays(const DayRule& rule, icaltimetype start, std::vector<icaltimetype>& starts) {
        DayRuleDates dates(rule, {start.year, start.month, start.day},
                           start.is_date ? 0 : start.hour * 3600 + start.minute * 60 + start.second);
        CivilDate first;
        if (ReadIsoDate(range_.first, first)) dates.SkipTo(first);
        while (std::optional<CivilDate> date = dates.Next()) {
            icaltimetype next = start;
            next.year = date->year;
            next.month = date->month;
            next.day = date->day;
            if (IcalDate(next) > range_.last) break;
            if (InRange(next)) starts.push_back(next);
        }
    }

    void Emit(icalcomponent* event, icaltimetype start, bool own,
              icaltimetype seriesStart = Ical().icaltime_null_time()) {
        CalendarOccurrence occurrence;
        occurrence.title = TextProperty(event, ICAL_SUMMARY_PROPERTY);
        occurrence.color = PageColor(TextProperty(event, ICAL_COLOR_PROPERTY));
        occurrence.url = TextProperty(event, ICAL_URL_PROPERTY);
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
        if (!Ical().icaltime_is_null_time(end) && (!IsRealTime(end) || Ical().icaltime_compare(end, start) <= 0))
            end = Ical().icaltime_null_time();  // the page would drop the event for it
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
    std::set<std::string> counted_;
};

}  // namespace

CalendarRange PageRange(const CString& initialDate) {
    CivilDate day = Today().value_or(CivilDate{1970, 1, 1});
    const std::string initial = initialDate.ToUtf8();
    CivilDate given;
    if (initial.size() >= 10 && ReadIsoDate(initial.substr(0, 10), given)) day = given;
    // A year before and three after, 29 February falling to the 28th of a common year.
    auto shifted = [&](int years) {
        CivilDate date{day.year + years, day.month, day.day};
        if (!IsRealDate(date)) date.day = DaysInMonth(date.year, date.month);
        return FormatIsoDate(date);
    };
    return {shifted(-1), shifted(3)};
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
    IcalCalendar calendar = ParseCalendar(text, &content.objects);
    if (!calendar) {
        content.error = "is not an iCalendar file (it has no BEGIN:VCALENDAR)";
        return content;
    }
    content.read = true;
    const MalformedValues malformed = FindMalformedValues(text);
    content.notes = RepairZones(calendar.get(), malformed.zones);
    Reader reader{calendar.get(), content, {}, {}};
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
    // libical reads some values that break the grammar as other days: they are left out as
    // those it cannot read, where the file's events stand in the order the text has them.
    int number = 0;
    for (icalcomponent* event : events) {
        ++number;
        std::vector<LostProperty> lost = TakeLostProperties(event);
        if (malformed.events.size() == events.size())
            for (const LostProperty& property : malformed.events[static_cast<size_t>(number - 1)]) {
                LeaveOut(event, property);
                lost.push_back(property);
            }
        const icaltimetype start = reader.Time(event, ICAL_DTSTART_PROPERTY);
        const std::string why = Unreadable(event, start, lost);
        if (why.empty())
            for (const LostProperty& property : lost)
                if (const std::string note = LostPropertyNote(property); !note.empty())
                    content.notes.push_back(Expander::EventName(event, number) + ": " + note);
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
    // The download: with the zones it names that the page took from the system, so its readers
    // read the times the page shows; without libical's own properties, and with only the
    // colours the page shows.
    for (const auto& [tzid, zone] : reader.borrowed)
        if (icalcomponent* own = Ical().icaltimezone_get_component(zone)) {
            icalcomponent* copy = Ical().icalcomponent_new_clone(own);
            if (icalproperty* id = Ical().icalcomponent_get_first_property(copy, ICAL_TZID_PROPERTY))
                Ical().icalproperty_set_tzid(id, tzid.c_str());
            Ical().icalcomponent_add_component(calendar.get(), copy);
        }
    StripLibicalProperties(calendar.get());
    for (icalcomponent* event =
             Ical().icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
         event;
         event = Ical().icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT))
        if (icalproperty* color = Ical().icalcomponent_get_first_property(event, ICAL_COLOR_PROPERTY))
            if (PageColor(TextProperty(event, ICAL_COLOR_PROPERTY)).empty()) {
                Ical().icalcomponent_remove_property(event, color);
                Ical().icalproperty_free(color);
            }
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
