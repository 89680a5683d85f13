// What libical could not read of an iCalendar file, in the calendar's own words, and the file
// made whole for its download. libical leaves a property it cannot read out of its component
// and puts an X-LIC-ERROR property in its place (its own words, which no reader of the file
// wants); a zone with a part left out is no zone a reader can use.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ical_library.h"

// One property libical left out of a component.
struct LostProperty {
    enum class Kind {
        Empty,      // no value: nothing was lost ("DESCRIPTION:")
        Value,      // a value it cannot read as the property's type
        Unknown,    // a property it does not know ("LINK", of RFC 9253)
        Parameter,  // a parameter it does not read; the property itself is kept
        Other,
    };
    Kind kind = Kind::Other;
    std::string name;   // "DTSTAMP"; empty when libical did not say
    std::string value;  // the value it could not read, when it said
};

// The properties libical left out of component itself (not of its subcomponents); their
// X-LIC-ERROR properties are taken out of it.
std::vector<LostProperty> TakeLostProperties(icalcomponent* component);

// The values of text that break RFC 5545's grammar where libical 3.0.16 reads them as others
// without a word ("2027-03-1x" as 1 March, an offset "+01:00" as one minute): of each VEVENT,
// in the order they stand, its date and time properties (DTSTART, DTEND, RECURRENCE-ID,
// EXDATE, RDATE); and the TZIDs of the zones whose offsets (TZOFFSETFROM, TZOFFSETTO) do.
struct MalformedValues {
    std::vector<std::vector<LostProperty>> events;
    std::vector<std::string> uids;  // each event's UID as the text has it, to line them up
    std::set<std::string> zones;
};
MalformedValues FindMalformedValues(std::string_view text);

// Takes out of event each date or time property (DTSTART, DTEND, RECURRENCE-ID, EXDATE,
// RDATE) whose value, as libical read it, breaks RFC 5545's grammar, and returns them: where
// the text's events cannot be lined up with libical's, its reading is all there is to check.
std::vector<LostProperty> LeaveOutMisread(icalcomponent* event);

// Takes the property named lost.name out of event, the one whose value libical read from
// lost.value when several have that name, else the first.
void LeaveOut(icalcomponent* event, const LostProperty& lost);

// What the visitor sees otherwise for the lost property of an event ("its end (DTEND
// "2027-03-0X") cannot be read and is left out: the visitor sees the event without its end");
// empty when its loss changes nothing.
std::string LostPropertyNote(const LostProperty& lost);

// The file's zones that libical could not read whole, and those of malformed (their offsets
// misread): each is replaced by libical's own zone of its TZID, or taken out where libical has
// none (its times are then read as floating times). One line each, for the report.
std::vector<std::string> RepairZones(icalcomponent* calendar,
                                     const std::set<std::string>& malformed = {});

// Takes every X-LIC-* property out of the calendar and its components: libical's errors and
// the zone location some writers add, which the download does not carry.
void StripLibicalProperties(icalcomponent* calendar);
