// Recurrence rules of repeating events: read (an RFC 5545 RRULE value, its parts separated by
// ";" or blanks, or a readable form such as "weekly on tu,th until 2027-06-30"), checked
// against what the page's calendar (rrule.js) draws as RFC 5545 gives it, described in words
// and expanded to RFC 5545's dates. libical parses, and expands monthly and yearly rules;
// calendar/day_rule works out the daily and weekly ones, which libical 3.0.16 gets wrong.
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
#include "calendar/day_rule.h"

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

// How the page shows the occurrences of a rule with a row's part.
enum class RuleDrawing {
    // The page's rrule library draws the dates RFC 5545 gives.
    Drawn,
    // It would draw other dates: pages that know the event when they are made get the dates
    // themselves (its own events, local files); the server pages and the feed show it once.
    Expanded,
    // Not kept: the event shows once wherever it is read.
    Refused,
};

// One row of a rule's grammar: a part, the values it takes for the frequencies it is for, how
// the page draws it, and who works its dates out. The check of every rule
// (ReadRecurrenceRule) walks the rows; so do the allow-lists of the server pages' PHP and of
// the feed reader, which are printed from them, so a rule shows the same whichever reads it.
struct RulePart {
    const char* name;  // "BYDAY"
    unsigned frequencies;
    // The values as a regular expression, the same in ECMAScript and PCRE, matched whole;
    // "{DAY}" stands for a weekday code. A row that is refused takes what it refuses.
    const char* pattern;
    const char* values;  // the values in words, for a reason: "1 to 9999"
    RuleDrawing drawing;
    // Refused or expanded: why. Drawn: why the values stop where they do or what the page is
    // given instead, when that is not plain from the part (printed beside the PHP's pattern),
    // or why its dates are not libical's.
    const char* reason;
    // libical 3.0.16 gets the dates of such rules wrong: calendar/day_rule works them out.
    bool ownDates = false;
};

// The rows in the order the server pages' allow-list prints them: a part whose values depend
// on the frequency has a row a group of frequencies.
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
// 30 Jun 2027" or "10 times"). Refuses, naming the part, a rule whose parts are not all rows of
// RuleParts() that are kept, with values they take, that gives a part twice (RFC 5545 gives
// each once), has no frequency, ends both after COUNT and UNTIL, or that libical does not read.
// Numbers are stored without leading zeros ("INTERVAL=02" is kept as "INTERVAL=2"). Refuses
// every rule, saying so, when libical cannot be used; the other functions then take no rule to
// repeat.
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

// The rule as the page gets it for an event starting at start, in the form every reader
// reads alike: an UNTIL date of a timed event becomes the end of that day (libical and rrule.js
// both read a bare date as its midnight, which would leave out an event later that day), an
// UNTIL time is local like the start (a "Z" is dropped), and a yearly BYMONTHDAY without
// BYMONTH is given the start's month, which RFC 5545 takes where the rrule library would take
// every month.
std::string PageRule(std::string_view rule, const RuleStart& start);

// How the page shows the rule (as stored by ReadRecurrenceRule): Drawn, or Expanded with the
// reason in `reason` when a part's row is (Refused for a rule that does not read).
RuleDrawing PageDrawing(std::string_view rule, std::string* reason = nullptr);

// The rule as calendar/day_rule walks it, for a daily or weekly rule of the kept parts whose
// dates libical gets wrong; nullopt for any other (monthly, yearly, BYHOUR, ...). UNTIL is taken
// as written: a time in UTC is the caller's to convert to the start's clock.
std::optional<DayRule> DayRuleOf(std::string_view rule);

enum class RuleOutcome {
    Repeats,
    EndsBeforeStart,  // UNTIL before the first start
    NeverOccurs,      // no date satisfies it ("yearly on 30 Feb")
};

// What the rule, read with ReadRecurrenceRule, does from start.
RuleOutcome CheckRecurrence(std::string_view rule, const RuleStart& start);

// The starts of the occurrences in [from, to) (dates), at most `most`, exception dates left
// out, in order: RFC 5545's dates of the rule as the page gets it (PageRule). Empty for a rule
// that does not read.
std::vector<RuleStart> ExpandRecurrence(std::string_view rule, const RuleStart& start,
                                        const std::vector<CivilDate>& exceptions, CivilDate from,
                                        CivilDate to, std::size_t most = 10000);

// Exception dates: YYYY-MM-DD separated by "," (blanks around them allowed). False, with
// reason naming the first bad one, for anything else; an empty text is no dates.
bool ReadExceptionDates(std::string_view text, std::vector<CivilDate>& dates, std::string& reason);
