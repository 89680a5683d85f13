// Recurrence rules of repeating events: read (an RFC 5545 RRULE value, its parts separated by
// ";" or blanks, or a readable form such as "weekly on tu,th until 2027-06-30"), checked
// against what the page's calendar (rrule.js) draws the same way, described in words and
// expanded. libical parses and expands; this file keeps to the subset both agree on.
//
// Texts are UTF-8. Dates are local and floating: a rule has no time zone, so an event at 18:00
// stays at 18:00 on both sides of a daylight-saving change.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/civil_date.h"

// The weekdays as a rule writes them, in the one weekday order (Weekday's, Monday first).
inline constexpr std::array<const char*, 7> kRuleWeekdays = {"MO", "TU", "WE", "TH",
                                                             "FR", "SA", "SU"};

// The frequencies a row of the grammar is for, as bits.
enum RuleFrequency : unsigned {
    kDaily = 1,
    kWeekly = 2,
    kMonthly = 4,
    kYearly = 8,
    kEveryFrequency = 15,
};

// One row of a rule's grammar: a part, the values it takes for the frequencies it is for, and
// whether the page's rrule library draws it as libical reads it. The check of every rule
// (ReadRecurrenceRule) walks the rows; so does the allow-list of the server pages'
// PHP, which is printed from them, so a rule shows the same whichever reads it.
struct RulePart {
    const char* name;  // "BYDAY"
    unsigned frequencies;
    // The values as a regular expression, the same in ECMAScript and PCRE, matched whole;
    // "{DAY}" stands for a weekday code. A row that is not drawn takes what it refuses.
    const char* pattern;
    const char* values;  // the values in words, for a reason: "1 to 9999"
    bool drawn;
    // Not drawn: why the page shows the event once. Drawn: why the values stop where they do,
    // when that is not plain from the part (printed beside the PHP's pattern).
    const char* reason;
};

// The rows in the order the server pages' allow-list prints them: a part whose values depend
// on the frequency has one drawn row a group of frequencies, monthly and yearly first.
std::span<const RulePart> RuleParts();

// A rule's pattern with "{DAY}" written out: "(?:MO|TU|WE|TH|FR|SA|SU)".
std::string WeekdayPattern();

// The first occurrence's start: a date, and a time of day unless the event lasts all day.
struct RuleStart {
    CivilDate date;
    bool timed = false;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

struct RuleReading {
    // The rule as stored ("FREQ=WEEKLY;UNTIL=20270630;BYDAY=TU,TH"); empty when refused.
    std::string rule;
    // Why the text was refused: names the part and what is accepted.
    std::string reason;
};

// Reads text as a rule: an RRULE value (with or without "RRULE:", any case, parts separated
// by ";" or blanks) or a readable form ("daily", "every 2 weeks on mo,we", "monthly on day 15",
// "monthly on 2nd tu", "monthly on last fr", "yearly", ending "until 2027-06-30", "until
// 30 Jun 2027" or "10 times"). Refuses, naming the part, a rule whose parts are not all drawn
// rows of RuleParts() with values they take, that gives a part twice, has no frequency, ends
// both after COUNT and UNTIL, or that libical does not read. Refuses every rule, saying so,
// when libical cannot be used; the other functions then take no rule to repeat.
RuleReading ReadRecurrenceRule(std::string_view text);

// Whether text is meant as a rule: it names a frequency (FREQ=, or begins with daily, weekly,
// monthly, yearly, annually or every). Tables and files from before rules may hold other text
// after the seven fields (a remark); that is no faulty rule, only no rule.
bool LooksLikeRecurrenceRule(std::string_view text);

// A stored rule taken apart, for those that show its parts (the words, the Event editor).
struct RuleValues {
    enum class Frequency { Daily, Weekly, Monthly, Yearly } frequency = Frequency::Daily;
    int interval = 1;
    int count = 0;  // 0: none
    std::optional<CivilDate> until;
    struct Day {
        int position = 0;  // 0: every such weekday; 1 to 5 or -1 to -5: that one of the month
        Weekday weekday = Weekday::Monday;
    };
    std::vector<Day> byDay;
    std::vector<int> byMonthDay, byMonth, bySetPos;
    Weekday weekStart = Weekday::Monday;
};

// The values of a rule as ReadRecurrenceRule stores it; nullopt for one it did not store.
std::optional<RuleValues> ReadRuleValues(std::string_view rule);

// The stored rule in words: "weekly on Tue until 30 Jun 2027", "every 2 weeks on Mon, Wed",
// "monthly on 2nd Tue", "daily, 10 times". ReadRecurrenceRule reads the words back as the
// same rule. A rule with parts the words do not cover is given as it is stored.
std::string DescribeRecurrenceRule(std::string_view rule);

// The rule as the page gets it for an event starting at start: an UNTIL date of a timed
// event becomes the end of that day (libical and rrule.js both read a bare date as its
// midnight, which would leave out an event later that day).
std::string PageRule(std::string_view rule, const RuleStart& start);

enum class RuleOutcome {
    Repeats,
    EndsBeforeStart,  // UNTIL before the first start
    NeverOccurs,      // no date satisfies it ("yearly on 30 Feb")
};

// What the rule, read with ReadRecurrenceRule, does from start.
RuleOutcome CheckRecurrence(std::string_view rule, const RuleStart& start);

// The starts of the occurrences in [from, to) (dates), at most `most`, exception dates left
// out, in order. Empty for a rule that does not read.
std::vector<RuleStart> ExpandRecurrence(std::string_view rule, const RuleStart& start,
                                        const std::vector<CivilDate>& exceptions, CivilDate from,
                                        CivilDate to, std::size_t most = 10000);

// Exception dates: YYYY-MM-DD separated by "," (blanks around them allowed). False, with
// reason naming the first bad one, for anything else; an empty text is no dates.
bool ReadExceptionDates(std::string_view text, std::vector<CivilDate>& dates, std::string& reason);
