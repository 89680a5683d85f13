/*
 * Sorts out what libical lost or misread in an iCalendar file, along two routes. One turns the
 * error properties libical leaves in a component into LostProperty records; the other scans the
 * raw text without libical, for dates and zone offsets of the wrong form that leave no error
 * behind. Records name the property to take out of an event and supply the words for its note,
 * while the scan's zone names tell the zone repair which zones to replace. The X-LIC-* strip also
 * deletes the error properties, so losses must be collected and zones repaired before it runs.
 */
#include "output/ical_repair.h"

#include <cctype>
#include <string_view>

namespace {

// The word after `before` in text, up to a blank, ":" or ".".
std::string WordAfter(std::string_view text, std::string_view before) {
    // Gives an empty string when the marker is absent. With no blank, ":" or "." after the word,
    // find_first_of returns npos and the word runs to the end of text.
    const size_t at = text.find(before);
    if (at == std::string_view::npos) return {};
    std::string_view rest = text.substr(at + before.size());
    return std::string(rest.substr(0, rest.find_first_of(" :.")));
}

// Sorts libical's message by its wording. The fixed openings are tried first, and the looser
// search for "for property " anywhere in the text comes after them, so that it cannot claim a
// message one of them fits.
LostProperty Lost(std::string_view text) {
    LostProperty lost;
    if (text.starts_with("No value for ")) {
        lost.kind = LostProperty::Kind::Empty;
        lost.name = WordAfter(text, "No value for ");
    } else if (text.starts_with("Can't parse as ")) {
        lost.kind = LostProperty::Kind::Value;
        lost.name = WordAfter(text, " value in ");
        // The unread value is what follows the last "property: " in the message; 10 is the length
        // of that marker. Without the marker the value stays empty and only the name is known.
        const size_t colon = text.rfind("property: ");
        if (colon != std::string_view::npos) lost.value = std::string(text.substr(colon + 10));
    } else if (text.starts_with("Parse error in property name: ")) {
        lost.kind = LostProperty::Kind::Unknown;
        lost.name = WordAfter(text, "property name: ");
    } else if (text.find("for property ") != std::string_view::npos) {
        lost.kind = LostProperty::Kind::Parameter;
        lost.name = WordAfter(text, "for property ");
    } else {
        // The kind stays Other here, and the name is empty when the message has no " in ".
        lost.name = WordAfter(text, " in ");
    }
    return lost;
}

// Gives DTEND "2027-03-0X" when the value is known, and the bare name when it is not, so no empty
// quotes appear in a note.
std::string Quoted(const LostProperty& lost) {
    return lost.value.empty() ? lost.name : lost.name + " \"" + lost.value + "\"";
}

// Collects the pointers before anyone acts on them. libical keeps the position of its first/next
// walk inside the component, so removing a property in the middle of the walk would disturb it;
// callers may remove while going through this list.
std::vector<icalproperty*> Properties(icalcomponent* component, icalproperty_kind kind) {
    std::vector<icalproperty*> found;
    for (icalproperty* p = Ical().icalcomponent_get_first_property(component, kind); p;
         p = Ical().icalcomponent_get_next_property(component, kind))
        found.push_back(p);
    return found;
}

// A snapshot for the same reason: RepairZones removes and adds components while it goes through
// the list, and the copies it adds are not visited.
std::vector<icalcomponent*> Components(icalcomponent* component, icalcomponent_kind kind) {
    std::vector<icalcomponent*> found;
    for (icalcomponent* c = Ical().icalcomponent_get_first_component(component, kind); c;
         c = Ical().icalcomponent_get_next_component(component, kind))
        found.push_back(c);
    return found;
}

// Detaches the property first, so that component no longer lists it when it is freed. The caller's
// pointer is dead afterwards.
void Remove(icalcomponent* component, icalproperty* property) {
    Ical().icalcomponent_remove_property(component, property);
    Ical().icalproperty_free(property);
}

// Whether libical left a part of zone out, in it or in its observances (an empty offset is one
// part too many to leave out); the errors are taken out.
bool Damaged(icalcomponent* zone) {
    bool damaged = !TakeLostProperties(zone).empty();
    // The recursive call stands to the left of ||, so it runs for each part even when damage is
    // already known; the other way round, later parts would keep their error properties.
    for (icalcomponent* part : Components(zone, ICAL_ANY_COMPONENT))
        damaged = Damaged(part) || damaged;
    return damaged;
}

}  // namespace

std::vector<LostProperty> TakeLostProperties(icalcomponent* component) {
    std::vector<LostProperty> lost;
    for (icalproperty* error : Properties(component, ICAL_XLICERROR_PROPERTY)) {
        // A null text is read as "", which Lost turns into kind Other with no name, so the loss is
        // still counted.
        const char* text = Ical().icalproperty_get_xlicerror(error);
        lost.push_back(Lost(text ? text : ""));
        Remove(component, error);
    }
    return lost;
}

namespace {

// An empty text is not a number. The comparison takes ASCII digits alone, whatever the locale.
bool Digits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// DATE or DATE-TIME: 20270304, 20270304T100000, 20270304T100000Z.
bool IsDateOrTime(std::string_view value) {
    // A date is settled before any "Z" is dropped, so 20270304Z fails: without its "Z" it has 8
    // characters, not 15. The length test also guards value[8]. The form is checked, not the
    // ranges of month, day or hour.
    if (value.size() == 8) return Digits(value);
    if (value.ends_with('Z')) value.remove_suffix(1);
    return value.size() == 15 && Digits(value.substr(0, 8)) && value[8] == 'T' &&
           Digits(value.substr(9));
}

// A PERIOD: a start and an end or a duration (P...), separated by "/".
bool IsPeriod(std::string_view value) {
    // A "/" at the very end leaves an empty end, which fails. A duration is recognised by its
    // opening alone.
    const size_t slash = value.find('/');
    if (slash == std::string_view::npos) return false;
    const std::string_view end = value.substr(slash + 1);
    return IsDateOrTime(value.substr(0, slash)) && (IsDateOrTime(end) || end.starts_with('P') ||
                                                    end.starts_with("+P") || end.starts_with("-P"));
}

// The value of a content line ("NAME;PARAM=...:value"), quoted parameters skipped; the name
// upper case.
bool SplitLine(std::string_view line, std::string& name, std::string_view& value) {
    // For DTSTART;TZID="A:B":20270304 the name is DTSTART and the value 20270304, as the ":"
    // inside the quotes is skipped. The value is a view into line, valid only as long as line is.
    // Without a ":" outside quotes the result is false and value is untouched.
    size_t at = 0;
    while (at < line.size() && line[at] != ';' && line[at] != ':') ++at;
    name.assign(line.substr(0, at));
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    bool quoted = false;
    for (; at < line.size(); ++at) {
        if (line[at] == '"') quoted = !quoted;
        if (line[at] == ':' && !quoted) {
            value = line.substr(at + 1);
            while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.remove_suffix(1);
            return true;
        }
    }
    return false;
}

}  // namespace

MalformedValues FindMalformedValues(std::string_view text) {
    MalformedValues found;
    // events and uids grow together, one entry for each VEVENT even when nothing is wrong with it,
    // so that index i means the same event in both.
    std::vector<std::vector<LostProperty>>& events = found.events;
    int depth = 0;  // components opened inside the current VEVENT
    bool inEvent = false, inZone = false;
    std::string zone;  // the TZID of the zone being read
    bool zoneMalformed = false;
    // Lines unfolded: a line that starts with a blank or a tab continues the one before.
    std::string line;
    // Handles one unfolded line; the state above carries from line to line, so lines must come in
    // the order of the text.
    auto take = [&](std::string_view whole) {
        std::string name;
        std::string_view value;
        if (!SplitLine(whole, name, value)) return;
        if (name == "BEGIN") {
            // Inside an event, an opening such as BEGIN:VALARM only raises depth, and its END
            // lowers it again. The event's own END is thus the one met at depth 0.
            if (inEvent) ++depth;
            else if (value == "VEVENT") inEvent = true, events.emplace_back(), found.uids.emplace_back();
            else if (value == "VTIMEZONE") inZone = true, zone.clear(), zoneMalformed = false;
            return;
        }
        if (name == "END") {
            if (inEvent && depth > 0) --depth;
            else if (inEvent && value == "VEVENT") inEvent = false;
            else if (inZone && value == "VTIMEZONE") {
                inZone = false;
                // The name is recorded only at the end of the zone, so TZID may stand before or
                // after the bad offset. A zone without a TZID is recorded as "", the name
                // RepairZones gives such a zone too.
                if (zoneMalformed) found.zones.insert(zone);
            }
            return;
        }
        // Observances inside the zone do not end inZone, so their offsets are seen here, while
        // their DTSTART lines are passed over. "+0100" has 5 characters and passes; "+01:00" has 6
        // and marks the zone.
        if (inZone) {
            if (name == "TZID") zone.assign(value);
            // [+-] hours and minutes, and seconds or none
            if ((name == "TZOFFSETFROM" || name == "TZOFFSETTO") &&
                !((value.size() == 5 || value.size() == 7) && (value[0] == '+' || value[0] == '-') &&
                  Digits(value.substr(1))))
                zoneMalformed = true;
            return;
        }
        // Properties of a component nested in the event, such as an alarm, must not be taken for
        // the event's own.
        if (!inEvent || depth > 0) return;
        if (name == "UID") found.uids.back().assign(value);
        // Only these two may hold several values separated by commas; a comma in any of the others
        // makes the whole value fail.
        const bool list = name == "EXDATE" || name == "RDATE";
        if (!list && name != "DTSTART" && name != "DTEND" && name != "RECURRENCE-ID") return;
        std::string_view rest = value;
        // An empty value counts as malformed and skips the loop.
        bool good = !rest.empty();
        while (good && !rest.empty()) {
            const size_t comma = list ? rest.find(',') : std::string_view::npos;
            const std::string_view item = rest.substr(0, comma);
            // Stops at the first bad item: for EXDATE:20270304,2027031x the second one fails. One
            // record is then made for the line, holding its whole value.
            good = IsDateOrTime(item) || (name == "RDATE" && IsPeriod(item));
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        }
        if (!good) events.back().push_back({LostProperty::Kind::Value, name, std::string(value)});
    };
    // at may equal text.size(), where substr still gives an empty line. Since at becomes end + 1,
    // it passes the size after the last line and the loop ends.
    for (size_t at = 0; at <= text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view physical = text.substr(at, end - at);
        if (!physical.empty() && physical.back() == '\r') physical.remove_suffix(1);
        if (!physical.empty() && (physical[0] == ' ' || physical[0] == '\t')) {
            // Only the one leading blank or tab belongs to the fold: "DTSTART:2027" followed by "
            // 0304" becomes DTSTART:20270304.
            line.append(physical.substr(1));
        } else {
            // A line is complete only once the next one turns out not to continue it, which is why
            // the last line is taken after the loop.
            if (!line.empty()) take(line);
            line.assign(physical);
        }
        at = end + 1;
    }
    if (!line.empty()) take(line);
    return found;
}

std::vector<LostProperty> LeaveOutMisread(icalcomponent* event) {
    std::vector<LostProperty> lost;
    for (const auto& [kind, name] : {std::pair{ICAL_DTSTART_PROPERTY, "DTSTART"},
                                     {ICAL_DTEND_PROPERTY, "DTEND"},
                                     {ICAL_RECURRENCEID_PROPERTY, "RECURRENCE-ID"},
                                     {ICAL_EXDATE_PROPERTY, "EXDATE"},
                                     {ICAL_RDATE_PROPERTY, "RDATE"}})
        for (icalproperty* p : Properties(event, kind)) {
            // A null reading is treated as "", which fails the test, so the property is taken out.
            // value is only a view of libical's text, so it is copied into lost before the
            // property is freed.
            const char* read = Ical().icalproperty_get_value_as_string(p);
            const std::string_view value = read ? read : "";
            if (IsDateOrTime(value) || (kind == ICAL_RDATE_PROPERTY && IsPeriod(value))) continue;
            lost.push_back({LostProperty::Kind::Value, name, std::string(value)});
            Remove(event, p);
        }
    return lost;
}

void LeaveOut(icalcomponent* event, const LostProperty& lost) {
    const icalproperty_kind kind = lost.name == "DTSTART"         ? ICAL_DTSTART_PROPERTY
                                   : lost.name == "DTEND"         ? ICAL_DTEND_PROPERTY
                                   : lost.name == "RECURRENCE-ID" ? ICAL_RECURRENCEID_PROPERTY
                                   : lost.name == "EXDATE"        ? ICAL_EXDATE_PROPERTY
                                   : lost.name == "RDATE"         ? ICAL_RDATE_PROPERTY
                                                                  : ICAL_NO_PROPERTY;
    // Any other name leaves the event as it is.
    if (kind == ICAL_NO_PROPERTY) return;
    // Of several EXDATE or RDATE lines, the one libical read from this value: its reading keeps
    // the digits it took.
    icalproperty* chosen = nullptr;
    // For "2027-03-1x" the digits are 2027031. Their first six, 202703, are compared with the
    // start of each reading, and 20270301 matches.
    std::string digits;
    for (char c : lost.value)
        if (c >= '0' && c <= '9') digits += c;
    for (icalproperty* p : Properties(event, kind)) {
        // The first property is the fallback, kept when the lost value has no digits or no reading
        // begins with them.
        if (!chosen) chosen = p;
        const char* read = Ical().icalproperty_get_value_as_string(p);
        std::string readDigits;
        for (const char* c = read; c && *c; ++c)
            if (*c >= '0' && *c <= '9') readDigits += *c;
        if (!digits.empty() && readDigits.rfind(digits.substr(0, 6), 0) == 0) {
            chosen = p;
            break;
        }
    }
    if (chosen) Remove(event, chosen);
}

std::string LostPropertyNote(const LostProperty& lost) {
    using Kind = LostProperty::Kind;
    // An empty note means there is nothing to tell: an empty property lost no content, and a lost
    // parameter leaves its property in place.
    if (lost.kind == Kind::Empty || lost.kind == Kind::Parameter) return {};
    if (lost.kind == Kind::Unknown)
        return "its property " + lost.name +
               " is not one libical reads: the calendar's download leaves it out";
    // Past this test the kind is Value and the name is known, which the wording below relies on.
    if (lost.kind == Kind::Other || lost.name.empty())
        return "one of its properties cannot be read and is left out";
    const std::string& name = lost.name;
    // Every event of the download gets a UID and a DTSTAMP of its own.
    if (name == "DTSTAMP" || name == "UID") return {};
    // The start is the one date whose note promises no fallback view, as there is no "left out"
    // part to it.
    if (name == "DTSTART") return "its start (" + Quoted(lost) + ") cannot be read";
    auto note = [&](const std::string& what, const std::string& sees) {
        return what + " (" + Quoted(lost) + ") cannot be read and is left out: " + sees;
    };
    if (name == "DTEND" || name == "DURATION")
        return note("its end", "the visitor sees the event without its end");
    if (name == "RRULE") return note("its repeat rule", "the visitor sees the event once");
    if (name == "EXDATE") return note("an exception date", "the visitor sees the event on that day too");
    if (name == "RDATE") return note("a repeat date", "the visitor does not see the event then");
    if (name == "RECURRENCE-ID")
        return note("the occurrence it moves", "the visitor sees it as an event of its own");
    if (name == "SUMMARY") return note("its title", "the visitor sees the event untitled");
    if (name == "URL") return note("its link", "the visitor sees the event without it");
    if (name == "COLOR") return note("its colour", "the visitor sees the event in the calendar's colour");
    if (name == "STATUS") return note("its STATUS", "the event is shown as not cancelled");
    if (name == "DESCRIPTION")
        return note("its description", "the visitor sees the event without it");
    if (name == "LOCATION") return note("its place", "the visitor sees the event without it");
    if (name == "CATEGORIES")
        return note("its category", "the visitor sees the event in no category");
    return "its " + Quoted(lost) + " cannot be read and is left out of the calendar's download";
}

std::vector<std::string> RepairZones(icalcomponent* calendar,
                                     const std::set<std::string>& malformed) {
    std::vector<std::string> lines;
    for (icalcomponent* zone : Components(calendar, ICAL_VTIMEZONE_COMPONENT)) {
        icalproperty* tzid = Ical().icalcomponent_get_first_property(zone, ICAL_TZID_PROPERTY);
        const char* id = tzid ? Ical().icalproperty_get_value_as_string(tzid) : nullptr;
        // Copied now, because the name is still needed after the zone it came from has been freed.
        const std::string name = id ? id : "";
        // A zone with neither lost parts nor a malformed offset stays as the file has it.
        if (!Damaged(zone) && !malformed.count(name)) continue;
        // The name is tried first as a location such as Europe/Berlin, then as a TZID in libical's
        // own form. An empty name is not looked up.
        icaltimezone* builtin =
            name.empty() ? nullptr : Ical().icaltimezone_get_builtin_timezone(name.c_str());
        if (!builtin && !name.empty())
            builtin = Ical().icaltimezone_get_builtin_timezone_from_tzid(name.c_str());
        icalcomponent* own = builtin ? Ical().icaltimezone_get_component(builtin) : nullptr;
        Ical().icalcomponent_remove_component(calendar, zone);
        Ical().icalcomponent_free(zone);
        if (own) {
            // A clone is added because the original belongs to libical's built-in zone. The
            // clone's TZID is set to the file's name, which the TZID parameters of the events
            // refer to; under libical's own TZID they would not find it.
            icalcomponent* copy = Ical().icalcomponent_new_clone(own);
            if (icalproperty* copied = Ical().icalcomponent_get_first_property(copy, ICAL_TZID_PROPERTY))
                Ical().icalproperty_set_tzid(copied, name.c_str());
            Ical().icalcomponent_add_component(calendar, copy);
            lines.push_back("the time zone \"" + name + "\" of the file cannot be read whole: the " +
                            "system's zone of that name is used, and the download carries it");
        } else {
            lines.push_back("the time zone \"" + name + "\" of the file cannot be read whole and is "
                            "left out");
        }
    }
    return lines;
}

// Goes down through all nested components, so observances and alarms are covered as well as
// events.
void StripLibicalProperties(icalcomponent* calendar) {
    for (icalproperty* p : Properties(calendar, ICAL_ANY_PROPERTY)) {
        const char* name = Ical().icalproperty_get_property_name(p);
        if (name && std::string_view(name).starts_with("X-LIC-")) Remove(calendar, p);
    }
    for (icalcomponent* part : Components(calendar, ICAL_ANY_COMPONENT))
        StripLibicalProperties(part);
}
