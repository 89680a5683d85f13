// What a repeating event's object gives the page's rrule plugin: each occurrence's length, and
// the rule in the form the plugin draws right, or the dates where it would not.
#include "output/event_repeat.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cstring.h"

namespace {

const CalendarRange kRange{"2024-01-01", "2027-12-31"};

// One property's value from the properties' text: "duration", "exdate" or "rrule".
std::string Property(const std::string& text, const std::string& name) {
    const size_t at = text.find(name + ": ");
    if (at == std::string::npos) return "(none)";
    const size_t from = at + name.size() + 2;
    const size_t end = name == "rrule" ? text.size() : text.find_first_of("\r", from);
    std::string value = text.substr(from, end - from);
    if (value.ends_with(",")) value.pop_back();
    return value;
}

std::string PropertiesOf(const char16_t* record) {
    return ToUtf8(RepeatProperties(EventOfRecord(record), kRange));
}

TEST(RepeatProperties, EveryOccurrenceLastsAsTheFirst) {
    const struct {
        const char16_t* record;
        const char* duration;
    } cases[] = {
        {u"Training|2024-03-05|18:00|2024-03-05|19:30|||FREQ=WEEKLY", "'01:30'"},
        // an end time alone ends on the start's day, as for an event that does not repeat
        {u"Training|2024-03-05|18:00||19:30|||FREQ=WEEKLY", "'01:30'"},
        {u"Late|2024-03-05|22:00|2024-03-06|01:00:30|||FREQ=WEEKLY", "'03:00:30'"},
        // an all-day series keeps its days: the end date is the day after the last
        {u"Camp|2024-03-05||2024-03-08||||FREQ=MONTHLY", "'3.00:00'"},
        {u"Once a day|2024-03-05|18:00|||||FREQ=DAILY", "(none)"},
        // an end before the start is no end, as on the page without a rule
        {u"Backwards|2024-03-05|18:00||17:00|||FREQ=DAILY", "(none)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.duration, Property(PropertiesOf(c.record), "duration")) << ToUtf8(c.record);
}

TEST(RepeatProperties, GivesTheRuleAsThePluginDrawsItOrTheDates) {
    const struct {
        const char16_t* record;
        const char* rrule;
        const char* exdate;
    } cases[] = {
        {u"Club|2027-03-02|18:00|||||weekly on tu until 2027-03-30|2027-03-09",
         "'DTSTART:20270302T180000\\nRRULE:FREQ=WEEKLY;UNTIL=20270330T235959;BYDAY=TU'",
         "['2027-03-09T18:00:00']"},
        // without BYMONTH a yearly BYMONTHDAY is the start's month's
        {u"Leap|2024-02-29||||||FREQ=YEARLY;BYMONTHDAY=29",
         "'DTSTART:20240229\\nRRULE:FREQ=YEARLY;BYMONTHDAY=29;BYMONTH=2'", "(none)"},
        // a weekly BYSETPOS is drawn from the week's first day: the page gets the dates, the
        // exception dates left out of them
        {u"Fortnight|2024-10-23||||||FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=1,3;COUNT=4|2024-10-28",
         "'DTSTART:20241023\\nRDATE:20241023,20241030,20241104'", "(none)"},
        {u"Fridays|2027-12-03|19:30|||||FREQ=WEEKLY;BYDAY=MO,WE,FR;BYSETPOS=-1",
         "'DTSTART:20271203T193000\\nRDATE:20271203T193000,20271210T193000,20271217T193000,"
         "20271224T193000,20271231T193000'",
         "(none)"},
    };
    for (const auto& c : cases) {
        const std::string text = PropertiesOf(c.record);
        EXPECT_EQ(c.rrule, Property(text, "rrule") + "'") << ToUtf8(c.record);
        EXPECT_EQ(c.exdate, Property(text, "exdate")) << ToUtf8(c.record);
    }
}

}  // namespace
