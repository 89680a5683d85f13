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
#include "calendar/repeat_range.h"
#include "calendar/repeat_rule.h"
#include "output/ical_repair.h"
#include "output/ical_support.h"
#include "output/script_link.h"
#include "platform/file_read.h"
#include "platform/ical_library.h"

namespace {

// The text after the property's "TZID=", or null.
const char* TzidOf(icalproperty* property) {
    // A property without a TZID parameter gives null, which Zoned takes to mean that the time
    // stays as it was read.
    icalparameter* tzid = Ical().icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
    return tzid ? Ical().icalparameter_get_tzid(tzid) : nullptr;
}

// The work a file may ask for (kCalendarFileBudget), taken a piece at a time.
class Budget {
public:
    // Takes steps from what is left; false, taking nothing, when that is not enough.
    bool Take(long long steps) {
        if (steps > kCalendarFileBudget - used_) {
            ranShort_ = true;
            return false;
        }
        used_ += steps;
        return true;
    }
    bool Spend() { return Take(1); }
    long long used() const { return used_; }
    long long left() const { return kCalendarFileBudget - used_; }
    // Whether something was left undone for want of steps.
    bool ranShort() const { return ranShort_; }

private:
    long long used_ = 0;
    bool ranShort_ = false;
};

// What libical's iterator does to draw the rule out from start to last: it steps through
// every period of the rule's frequency in between (every second of a rule by the second),
// whatever its BY parts then reject, so that is what it costs, found before it is asked.
// A month's step looks at each of its days. Past the range's end it is stopped by an UNTIL.
long long RuleCost(const icalrecurrencetype& rule, icaltimetype start, icaltimetype last) {
    if (Ical().icaltime_compare(start, last) > 0) return 1;
    const long long seconds =
        static_cast<long long>(Ical().icaltime_as_timet(last) - Ical().icaltime_as_timet(start));
    const long long months = (last.year - start.year) * 12LL + (last.month - start.month);
    long long periods = 0;
    switch (rule.freq) {
        case ICAL_SECONDLY_RECURRENCE: periods = seconds; break;
        case ICAL_MINUTELY_RECURRENCE: periods = seconds / 60; break;
        case ICAL_HOURLY_RECURRENCE: periods = seconds / 3600; break;
        case ICAL_DAILY_RECURRENCE: periods = seconds / 86400; break;
        case ICAL_WEEKLY_RECURRENCE: periods = seconds / 604800; break;
        case ICAL_MONTHLY_RECURRENCE: periods = months * 31; break;
        default: periods = (last.year - start.year) * 12LL; break;
    }
    return periods / std::max<long long>(1, rule.interval) + 1;
}

struct Reader {
    icalcomponent* root;
    CalendarFileContent& content;
    std::set<std::string> unresolved;
    std::set<std::string> refused;  // zones of the file that are not worked out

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
        else if (!refused.count(tzid))
            unresolved.insert(tzid);
        return time;
    }

    // Any kind other than DTSTART and DTEND is read as a RECURRENCE-ID, so a caller must pass one
    // of these three. A missing property gives the null time, which callers test for.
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

// Checks the day against the length of its own month, so 2027-02-29 is refused and 2028-02-29
// accepted. Second 60 is let through, as a leap second may carry it. For a date the clock fields
// are not looked at.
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

// Problems of one kind named one by one before the rest are counted in one line.
constexpr int kNamedAtMost = 10;

// An override waiting to be drawn. The event is borrowed from the calendar's component tree, which
// must still exist when EmitMoved runs.
struct Instance {
    icalcomponent* event;
    icaltimetype start;
};

class Expander {
public:
    Expander(Reader& reader, const CalendarRange& range, Budget& budget)
        : reader_(reader), range_(range), budget_(budget) {}

    void Add(icalcomponent* event, icaltimetype start, int number) {
        CalendarFileContent& content = reader_.content;
        const std::string uid = TextProperty(event, ICAL_UID_PROPERTY);
        const bool repeats = Ical().icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY) ||
                             Ical().icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY);
        if (!repeats) {
            if (InRange(start) && budget_.Spend()) {
                Emit(event, start, /*master=*/true);
                Count(uid, false);
            } else if (!InRange(start)) {
                ++content.outside;
            }
            return;
        }
        std::set<std::string> excluded;
        for (icalproperty* p = Ical().icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY);
             p; p = Ical().icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY))
            excluded.insert(InstanceKey(reader_.Zoned(Ical().icalproperty_get_exdate(p), p)));

        // Enough starts that, after the exceptions and the moved ones, a series still shows
        // all it may.
        const size_t wanted = kMaxOccurrences + excluded.size() + overridden_.size() + 1;
        std::vector<icaltimetype> starts;
        bool cut = false;
        for (icalproperty* p = Ical().icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
             p; p = Ical().icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY)) {
            long long cost = 0;
            const Drawn drawn = Repeat(Ical().icalproperty_get_rrule(p), start, starts, wanted, cost);
            if (drawn == Drawn::Unaffordable) {
                if (++unaffordable_ > kNamedAtMost) return;
                content.problems.push_back(
                    EventName(event, number) + ": drawing its repeats out from " +
                    IcalDate(start) + " to " + range_.last + " takes about " +
                    std::to_string(cost) + " steps, more than the " +
                    std::to_string(budget_.left()) + " left of the " +
                    std::to_string(kCalendarFileBudget) +
                    " a calendar file is given: the visitor sees none of them");
                return;
            }
            cut |= drawn == Drawn::Cut;
        }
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
            if (!budget_.Spend()) break;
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

    // A moved or cancelled occurrence: its own event replaces the one its RECURRENCE-ID names
    // (a cancelled one is shown cancelled, where it now stands).
    void AddOverride(icalcomponent* event, icaltimetype recurrenceId, icaltimetype start) {
        overridden_.insert({TextProperty(event, ICAL_UID_PROPERTY), InstanceKey(recurrenceId)});
        if (InRange(start)) moved_.push_back({event, start});
    }

    // The moved occurrences; one whose series the file does not hold, or draws nowhere else,
    // counts as an event of its own.
    void EmitMoved() {
        for (const Instance& instance : moved_)
            if (budget_.Spend()) {
                Emit(instance.event, instance.start, true);
                Count(TextProperty(instance.event, ICAL_UID_PROPERTY), false);
            }
    }

    // The series past those named that were not drawn out.
    void NameTheRest() {
        if (unaffordable_ > kNamedAtMost)
            reader_.content.problems.push_back(
                "and " + std::to_string(unaffordable_ - kNamedAtMost) +
                " more series are not drawn out, for the same reason");
    }

    // The number is the event's position among the file's VEVENTs, from 1, with overrides and
    // unreadable events counted, so a user can find it in the file.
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

    // Compares dates as text, which works because "YYYY-MM-DD" sorts in date order. Both ends
    // belong to the range.
    bool InRange(icaltimetype time) const {
        const std::string date = IcalDate(time);
        return date >= range_.first && date <= range_.last;
    }

    // A date of the range ("YYYY-MM-DD") at a time of day, as start is written (a date, or a
    // time in its zone).
    static icaltimetype Like(icaltimetype start, const std::string& date, const char* clock) {
        icaltimetype time = Ical().icaltime_from_string(
            (date.substr(0, 4) + date.substr(5, 2) + date.substr(8, 2) +
             (start.is_date ? "" : clock))
                .c_str());
        time.zone = start.zone;
        return time;
    }

    enum class Drawn { Whole, Cut, Unaffordable };

    // Adds the rule's starts in the range, up to wanted of them; whether the rule was cut
    // short, or costs more than the budget has left (cost: what it would take). The rule ends
    // with the range, where libical then stops looking for the next date however rarely its BY
    // parts let one through, and a rule of days or longer without a COUNT starts with it too.
    Drawn Repeat(icalrecurrencetype rule, icaltimetype start, std::vector<icaltimetype>& starts,
                 size_t wanted, long long& cost) {
        const icaltimetype first = Like(start, range_.first, "T000000");
        const icaltimetype last = Like(start, range_.last, "T235959");
        if (Ical().icaltime_is_null_time(rule.until) || Ical().icaltime_compare(rule.until, last) > 0)
            rule.until = last;
        if (std::optional<DayRule> day = DayRuleOfFile(rule, start)) {
            // Its dates are walked here from the range's start, a day or a week a step.
            cost = RuleCost(rule, day->count > 0 || Ical().icaltime_compare(start, first) > 0 ? start : first, last);
            if (!budget_.Take(cost)) return Drawn::Unaffordable;
            RepeatDays(*day, start, starts, wanted);
            return Drawn::Whole;
        }
        icalrecur_iterator* it = Ical().icalrecur_iterator_new(rule, start);
        if (!it) return Drawn::Whole;
        // libical's start of a rule by the second, minute or hour loses the rule's rhythm.
        const bool jumps = rule.count == 0 && rule.freq >= ICAL_DAILY_RECURRENCE &&
                           rule.freq <= ICAL_YEARLY_RECURRENCE &&
                           Ical().icaltime_compare(start, first) < 0 &&
                           Ical().icalrecur_iterator_set_start(it, first);
        cost = RuleCost(rule, jumps ? first : start, last);
        if (!budget_.Take(cost)) {
            Ical().icalrecur_iterator_free(it);
            return Drawn::Unaffordable;
        }
        bool cut = false;
        // A rule of every minute since long ago still ends.
        for (int step = 0; starts.size() < wanted; ++step) {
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
        return cut ? Drawn::Cut : Drawn::Whole;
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

    // The rule's dates in the range, at the start's time of day, up to wanted of them.
    void RepeatDays(const DayRule& rule, icaltimetype start, std::vector<icaltimetype>& starts,
                    size_t wanted) {
        DayRuleDates dates(rule, {start.year, start.month, start.day},
                           start.is_date ? 0 : start.hour * 3600 + start.minute * 60 + start.second);
        CivilDate first;
        if (ReadIsoDate(range_.first, first)) dates.SkipTo(first);
        while (starts.size() < wanted) {
            const std::optional<CivilDate> date = dates.Next();
            if (!date) break;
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

    // Goes through libical's calendar arithmetic so that months and years roll over: "2027-02-28"
    // gives 2027-03-01.
    static std::string DayAfter(const std::string& date) {
        icaltimetype day = Ical().icaltime_from_string(date.c_str());
        Ical().icaltime_adjust(&day, 1, 0, 0, 0);
        return IcalDate(day);
    }

    Reader& reader_;
    const CalendarRange& range_;
    Budget& budget_;
    std::set<std::pair<std::string, std::string>> overridden_;
    std::vector<Instance> moved_;
    std::set<std::string> counted_;
    int unaffordable_ = 0;  // series that cost more than was left
};

}  // namespace

CalendarRange PageRange(const CString& initialDate) {
    const std::optional<RepeatRange> range = RepeatRangeOf(initialDate.ToUtf8());
    if (!range) return {};
    return {FormatIsoDate(range->first), FormatIsoDate(range->last)};
}

CalendarFileContent ReadCalendarFile(const CString& path, const CalendarRange& range) {
    // A publish reads a calendar's file for the report, for the page and for the page's
    // download: the last reading is kept while the file holds the same text, so the work is
    // done once. The host's one user-interface thread reads files.
    static struct {
        bool held = false;
        std::string text;
        CalendarRange range;
        CalendarFileContent content;
    } kept;
    std::optional<std::string> text = ReadWholeFile(path);
    if (!text) {
        CalendarFileContent content;
        content.error = "cannot be read";
        return content;
    }
    if (kept.held && *text == kept.text && range.first == kept.range.first &&
        range.last == kept.range.last)
        return kept.content;
    kept.content = ReadCalendarText(*text, range);
    kept.text = std::move(*text);
    kept.range = range;
    kept.held = true;
    return kept.content;
}

namespace {

// The last year libical works out a zone's changes for, with 64-bit times: a zone of the file
// is counted through it, so the count covers whatever a time of the file asks libical for.
constexpr int kLastZoneYear = 2582;

// Why libical is not asked to work the zone's changes out, or nullopt. It works them out from
// each observance's start, with its RDATEs and the dates of its RRULEs, through kLastZoneYear;
// the same count is made here first, and stops past kMaxZoneChanges. A rule more frequent than
// yearly (no real zone has one) is not counted at all: its next date can be years of its
// steps away.
std::optional<std::string> ZoneProblem(icalcomponent* zone, Budget& budget) {
    const std::string tooMany = "would change its offset more than " +
                                std::to_string(kMaxZoneChanges) + " times, which no real time zone does";
    long long changes = 0;
    auto count = [&] { return ++changes <= kMaxZoneChanges && budget.Spend(); };
    auto why = [&] {
        return budget.ranShort() ? std::string("was not worked out, as the file's budget ran out")
                                 : tooMany;
    };
    for (icalcomponent* part = Ical().icalcomponent_get_first_component(zone, ICAL_ANY_COMPONENT);
         part; part = Ical().icalcomponent_get_next_component(zone, ICAL_ANY_COMPONENT)) {
        const icalcomponent_kind kind = Ical().icalcomponent_isa(part);
        if (kind != ICAL_XSTANDARD_COMPONENT && kind != ICAL_XDAYLIGHT_COMPONENT) continue;
        icalproperty* start = Ical().icalcomponent_get_first_property(part, ICAL_DTSTART_PROPERTY);
        if (!start) continue;
        const icaltimetype first = Ical().icalproperty_get_dtstart(start);
        if (!count()) return why();
        for (icalproperty* p = Ical().icalcomponent_get_first_property(part, ICAL_RDATE_PROPERTY);
             p; p = Ical().icalcomponent_get_next_property(part, ICAL_RDATE_PROPERTY))
            if (!count()) return why();
        for (icalproperty* p = Ical().icalcomponent_get_first_property(part, ICAL_RRULE_PROPERTY);
             p; p = Ical().icalcomponent_get_next_property(part, ICAL_RRULE_PROPERTY)) {
            const icalrecurrencetype rule = Ical().icalproperty_get_rrule(p);
            if (rule.freq != ICAL_YEARLY_RECURRENCE)
                return std::string("changes its offset by a rule more often than yearly, which no "
                                   "real time zone does");
            icalrecur_iterator* it = Ical().icalrecur_iterator_new(rule, first);
            if (!it) continue;
            bool within = true;
            for (;;) {
                const icaltimetype next = Ical().icalrecur_iterator_next(it);
                if (Ical().icaltime_is_null_time(next) || next.year > kLastZoneYear) break;
                if (!(within = count())) break;
            }
            Ical().icalrecur_iterator_free(it);
            if (!within) return why();
        }
    }
    return std::nullopt;
}

std::string ZoneId(icalcomponent* zone) {
    icalproperty* tzid = Ical().icalcomponent_get_first_property(zone, ICAL_TZID_PROPERTY);
    const char* text = tzid ? Ical().icalproperty_get_tzid(tzid) : nullptr;
    return text ? text : "";
}

// A file read and checked, its events not yet drawn out: each step apart, so that a damaged
// file can be read again before either reading spends its budget on repeats.
struct FileReading {
    struct Master {
        icalcomponent* event;
        icaltimetype start;
        int number;
    };
    struct Override {
        icalcomponent* event;
        icaltimetype recurrenceId, start;
    };

    CalendarFileContent content;
    IcalCalendar calendar;
    Reader reader{nullptr, content, {}, {}};
    std::vector<Master> masters;
    std::vector<Override> overrides;
    std::vector<std::string> takenOut;  // zones and event properties not used, and why

    FileReading() = default;
    FileReading(const FileReading&) = delete;
    FileReading& operator=(const FileReading&) = delete;

    // Parses text, drops the events that cannot be read and, with checkZones, the zones that
    // would cost more than a zone may; false when the text holds no calendar (content.error).
    bool Prepare(std::string text, Budget& budget, bool checkZones) {
        if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
        if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
            content.error = "is empty";
            return false;
        }
        calendar = ParseCalendar(text, &content.objects);
        if (!calendar) {
            content.error = "is not an iCalendar file (it has no BEGIN:VCALENDAR)";
            return false;
        }
        content.read = true;
        reader.root = calendar.get();
        // libical reads some values that break the grammar as others: they are left out as
        // those it cannot read, where the file's events stand in the order the text has them.
        const MalformedValues malformed = FindMalformedValues(text);
        text.clear();
        const std::vector<std::string> zones = RepairZones(calendar.get(), malformed.zones);
        content.notes.insert(content.notes.end(), zones.begin(), zones.end());
        if (checkZones) RefuseCostlyZones(budget);

        std::vector<icalcomponent*> events;
        for (icalcomponent* event =
                 Ical().icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
             event; event = Ical().icalcomponent_get_next_component(calendar.get(),
                                                                     ICAL_VEVENT_COMPONENT))
            events.push_back(event);
        // The text's events are libical's in the same order unless a broken BEGIN or END made
        // libical nest them otherwise: their UIDs tell.
        bool linedUp = malformed.events.size() == events.size();
        for (size_t i = 0; linedUp && i < events.size(); ++i) {
            icalproperty* uid = Ical().icalcomponent_get_first_property(events[i], ICAL_UID_PROPERTY);
            const char* read = uid ? Ical().icalproperty_get_value_as_string(uid) : nullptr;
            linedUp = malformed.uids[i] == (read ? read : "");
        }
        int number = 0;
        for (icalcomponent* event : events) {
            ++number;
            std::vector<LostProperty> lost = TakeLostProperties(event);
            if (linedUp)
                for (const LostProperty& property : malformed.events[static_cast<size_t>(number - 1)]) {
                    LeaveOut(event, property);
                    lost.push_back(property);
                }
            for (LostProperty& property : LeaveOutMisread(event)) lost.push_back(std::move(property));
            const icaltimetype start = reader.Time(event, ICAL_DTSTART_PROPERTY);
            const std::string why = Unreadable(event, start, lost);
            if (why.empty())
                for (const LostProperty& property : lost)
                    if (const std::string note = LostPropertyNote(property); !note.empty())
                        content.notes.push_back(Expander::EventName(event, number) + ": " + note);
            if (!why.empty()) {
                content.problems.push_back(Expander::EventName(event, number) +
                                           " cannot be read: " + why +
                                           ": the visitor does not see it");
                Ical().icalcomponent_remove_component(calendar.get(), event);
                Ical().icalcomponent_free(event);
                continue;
            }
            CompleteEvent(event);
            TakeOutUnsafe(event, number);
            const icaltimetype recurrenceId = reader.Time(event, ICAL_RECURRENCEID_PROPERTY);
            if (!Ical().icaltime_is_null_time(recurrenceId))
                overrides.push_back({event, recurrenceId, start});
            else
                masters.push_back({event, start, number});
        }
        // The download: with the zones it names that the page takes from the system, so its
        // readers read the times the page shows, and without libical's own properties.
        BorrowZones();
        StripLibicalProperties(calendar.get());
        content.cleaned = CalendarText(calendar.get());
        return true;
    }

    // The system's zones of the TZIDs the events name that the file does not define (nor one
    // that was refused), added to the file.
    void BorrowZones() {
        std::set<std::string> named;
        for (icalcomponent* event =
                 Ical().icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
             event; event = Ical().icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT))
            for (icalproperty* p = Ical().icalcomponent_get_first_property(event, ICAL_ANY_PROPERTY); p;
                 p = Ical().icalcomponent_get_next_property(event, ICAL_ANY_PROPERTY))
                if (const char* tzid = TzidOf(p)) named.insert(tzid);
        for (const std::string& tzid : named) {
            if (Ical().icalcomponent_get_timezone(calendar.get(), tzid.c_str()) || reader.refused.count(tzid))
                continue;
            icaltimezone* zone = Ical().icaltimezone_get_builtin_timezone(tzid.c_str());
            if (!zone) zone = Ical().icaltimezone_get_builtin_timezone_from_tzid(tzid.c_str());
            icalcomponent* own = zone ? Ical().icaltimezone_get_component(zone) : nullptr;
            if (!own) continue;
            icalcomponent* copy = Ical().icalcomponent_new_clone(own);
            if (icalproperty* id = Ical().icalcomponent_get_first_property(copy, ICAL_TZID_PROPERTY))
                Ical().icalproperty_set_tzid(id, tzid.c_str());
            Ical().icalcomponent_add_component(calendar.get(), copy);
        }
    }

    // What another party wrote that the page must not take as it stands: a link that would run
    // script when clicked, a colour no browser reads. Each is named and taken out of the event,
    // so neither the page nor the calendar's download holds it.
    void TakeOutUnsafe(icalcomponent* event, int number) {
        // Gathered first: libical's walk through an event's properties is the event's own, and
        // naming the event walks it again.
        std::vector<icalproperty*> links, colors, unsafe;
        for (icalproperty* p = Ical().icalcomponent_get_first_property(event, ICAL_ANY_PROPERTY);
             p; p = Ical().icalcomponent_get_next_property(event, ICAL_ANY_PROPERTY)) {
            const icalproperty_kind kind = Ical().icalproperty_isa(p);
            if (kind == ICAL_URL_PROPERTY) links.push_back(p);
            if (kind == ICAL_COLOR_PROPERTY) colors.push_back(p);
        }
        auto valueOf = [](icalproperty* p) {
            const char* value = Ical().icalproperty_get_value_as_string(p);
            return std::string(value ? value : "");
        };
        for (icalproperty* p : links) {
            const std::string url = valueOf(p);
            if (!IsScriptLink(CString::FromUtf8(url).view())) continue;
            takenOut.push_back(Expander::EventName(event, number) + ": URL \"" + url +
                               "\" would run script in the page: publishing leaves it out, and "
                               "the visitor sees the event without its link");
            unsafe.push_back(p);
        }
        for (icalproperty* p : colors) {
            const std::string color = valueOf(p);
            if (IsCssColor(color)) continue;
            takenOut.push_back(Expander::EventName(event, number) + ": COLOR \"" + color +
                               "\" is no CSS colour (#RRGGBB, #RGB or a colour's name such as "
                               "red): the visitor sees the event in the calendar's colour");
            unsafe.push_back(p);
        }
        for (icalproperty* p : unsafe) {
            Ical().icalcomponent_remove_property(event, p);
            Ical().icalproperty_free(p);
        }
    }

    // Zones whose changes would cost more than a zone may are taken out of the file before
    // libical is asked to work any out; their times are read as the system's zone of that
    // name, or left floating.
    void RefuseCostlyZones(Budget& budget) {
        std::vector<std::pair<icalcomponent*, std::string>> costly;
        for (icalcomponent* zone =
                 Ical().icalcomponent_get_first_component(calendar.get(), ICAL_VTIMEZONE_COMPONENT);
             zone; zone = Ical().icalcomponent_get_next_component(calendar.get(),
                                                                   ICAL_VTIMEZONE_COMPONENT))
            if (auto problem = ZoneProblem(zone, budget)) costly.emplace_back(zone, *problem);
        for (size_t i = 0; i < costly.size(); ++i) {
            icalcomponent* zone = costly[i].first;
            const std::string tzid = ZoneId(zone);
            reader.refused.insert(tzid);
            if (i < kNamedAtMost)
                takenOut.push_back("the time zone \"" + tzid + "\" " + costly[i].second +
                                       ": its times are read in the system's zone of that name, "
                                       "or as the visitor's own clock times where the system has "
                                       "none");
            Ical().icalcomponent_remove_component(calendar.get(), zone);
            Ical().icalcomponent_free(zone);
        }
        if (costly.size() > kNamedAtMost)
            takenOut.push_back("and " + std::to_string(costly.size() - kNamedAtMost) +
                                   " more time zones are not worked out, for the same reasons");
    }

    // Draws the events out over range, as far as the budget goes.
    void Expand(const CalendarRange& range, Budget& budget) {
        Expander expander(reader, range, budget);
        for (const Override& moved : overrides)
            expander.AddOverride(moved.event, moved.recurrenceId, moved.start);
        // The overrides are known before their series are drawn out.
        for (const Master& master : masters)
            expander.Add(master.event, master.start, master.number);
        expander.EmitMoved();
        expander.NameTheRest();
        content.problems.insert(content.problems.end(), takenOut.begin(), takenOut.end());
        for (const std::string& tzid : reader.unresolved)
            content.problems.push_back("the time zone \"" + tzid +
                                       "\" is neither in the file (VTIMEZONE) nor in the system's "
                                       "zone data: its times are shown as the visitor's own clock "
                                       "times");
        if (budget.ranShort())
            content.problems.push_back(
                "it asks for more work than the " + std::to_string(kCalendarFileBudget) +
                " steps a calendar file is given (its repeats and time zones): the visitor sees "
                "the " + std::to_string(content.occurrences.size()) +
                " occurrences worked out before they ran out");
        content.work = budget.used();
        std::stable_sort(content.occurrences.begin(), content.occurrences.end(),
                         [](const CalendarOccurrence& a, const CalendarOccurrence& b) {
                             return a.start < b.start;
                         });
    }
};

}  // namespace

CalendarFileContent ReadCalendarText(std::string text, const CalendarRange& range) {
    if (!IcalMissing().empty()) {
        CalendarFileContent content;
        content.error = "cannot be read: " + LibraryMissingText("libical", IcalMissing());
        return content;
    }
    Budget budget;
    FileReading first;
    if (!first.Prepare(std::move(text), budget, true)) return std::move(first.content);
    // A damaged file (components closed out of order) can read otherwise once the parser has
    // rebuilt it: the page then shows what the download will hold. The rebuilt text holds only
    // the zones the first reading kept.
    FileReading rebuilt;
    rebuilt.reader.refused = first.reader.refused;
    rebuilt.takenOut = first.takenOut;
    rebuilt.content.notes = first.content.notes;
    const bool mended = rebuilt.Prepare(first.content.cleaned, budget, false) &&
                        rebuilt.masters.size() != first.masters.size();
    FileReading& chosen = mended ? rebuilt : first;
    chosen.Expand(range, budget);
    if (mended)
        chosen.content.problems.insert(
            chosen.content.problems.begin(),
            "its components are not closed in the order they were opened: it is shown as read "
            "after mending, " +
                std::to_string(rebuilt.content.events) + " events instead of " +
                std::to_string(first.masters.size()));
    return std::move(chosen.content);
}
