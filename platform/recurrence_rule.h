// Recurrence rules of repeating events: read (an RFC 5545 RRULE value, its parts separated by
// ";" or blanks, or a readable form such as "weekly on tu,th until 2027-06-30"), checked
// against what the page's calendar (rrule.js) draws the same way, described in words and
// expanded. libical parses and expands; this file keeps to the subset both agree on.
//
// Texts are UTF-8. Dates are local and floating: a rule has no time zone, so an event at 18:00
// stays at 18:00 on both sides of a daylight-saving change.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct RuleDate {
    int year = 0;
    int month = 0;
    int day = 0;

    friend bool operator==(const RuleDate&, const RuleDate&) = default;
    friend auto operator<=>(const RuleDate&, const RuleDate&) = default;
};

// The first occurrence's start: a date, and a time of day unless the event lasts all day.
struct RuleStart {
    RuleDate date;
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
// 30 Jun 2027" or "10 times"). Refuses a rule the page would draw otherwise than libical
// expands it, or not at all: frequencies below a day, BYHOUR, BYMINUTE, BYSECOND, BYWEEKNO,
// BYYEARDAY, RSCALE, SKIP, a numbered weekday in a daily or weekly rule. Refuses every rule,
// saying so, when libical cannot be used; the other functions then take no rule to repeat.
RuleReading ReadRecurrenceRule(std::string_view text);

// Whether text is meant as a rule: it names a frequency (FREQ=, or begins with daily, weekly,
// monthly, yearly, annually or every). Tables and files from before rules may hold other text
// after the seven fields (a remark); that is no faulty rule, only no rule.
bool LooksLikeRecurrenceRule(std::string_view text);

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
                                        const std::vector<RuleDate>& exceptions, RuleDate from,
                                        RuleDate to, std::size_t most = 10000);

// Exception dates: YYYY-MM-DD separated by "," (blanks around them allowed). False, with
// reason naming the first bad one, for anything else; an empty text is no dates.
bool ReadExceptionDates(std::string_view text, std::vector<RuleDate>& dates, std::string& reason);

// "2027-06-30".
std::string FormatRuleDate(const RuleDate& date);
// Reads exactly "YYYY-MM-DD" of a real date.
bool ReadRuleDate(std::string_view text, RuleDate& date);
