/*
 * Follows recurrence rules from text to dates. ReadRecurrenceRule turns a rule or plain words into
 * one stored form, or gives a reason; DescribeRecurrenceRule puts that form into words; PageRule
 * and PageDrawing fit it to the page; ExpandRecurrence and CheckRecurrence work with its starts.
 * The last test takes rules the reader refuses and compares libical's starts with those of the
 * rrule library. It needs node and the built bundle, which the other tests do without.
 */
#include "calendar/repeat_rule.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/node_script.h"
#include "tests/support/required_tool.h"

namespace {

TEST(RecurrenceRule, ReadsRulesAndTheirReadableForms) {
    // The stored form has a fixed order, whatever the order in the text: FREQ, then UNTIL or
    // COUNT, INTERVAL and the BY parts. Spellings can therefore be compared as strings:
    // "FREQ=WEEKLY BYDAY=TU,TH UNTIL=20270630" and "weekly on tu,th until 2027-06-30" give the
    // same one.
    const struct {
        const char* text;
        const char* rule;
    } cases[] = {
        {"FREQ=WEEKLY;BYDAY=TU;UNTIL=20270630", "FREQ=WEEKLY;UNTIL=20270630;BYDAY=TU"},
        {"RRULE:freq=weekly;byday=tu", "FREQ=WEEKLY;BYDAY=TU"},
        // the parts of a rule in a file split at ";"
        {"FREQ=WEEKLY BYDAY=TU,TH UNTIL=20270630", "FREQ=WEEKLY;UNTIL=20270630;BYDAY=TU,TH"},
        {"  FREQ=DAILY ;; COUNT=3 ", "FREQ=DAILY;COUNT=3"},
        {"weekly on tu,th until 2027-06-30", "FREQ=WEEKLY;UNTIL=20270630;BYDAY=TU,TH"},
        {"monthly on 2nd tu", "FREQ=MONTHLY;BYDAY=2TU"},
        {"Monthly on the last Friday", "FREQ=MONTHLY;BYDAY=-1FR"},
        {"monthly on day 15", "FREQ=MONTHLY;BYMONTHDAY=15"},
        {"every 2 weeks on mon, wed", "FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE"},
        {"daily, 10 times", "FREQ=DAILY;COUNT=10"},
        {"yearly for 3 times", "FREQ=YEARLY;COUNT=3"},
        {"weekly on Tue until 30 Jun 2027", "FREQ=WEEKLY;UNTIL=20270630;BYDAY=TU"},
        {"FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1",
         "FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1"},
    };
    for (const auto& c : cases) {
        const RuleReading reading = ReadRecurrenceRule(c.text);
        EXPECT_EQ(c.rule, reading.rule) << c.text << ": " << reading.reason;
    }
}

TEST(RecurrenceRule, RefusesWithTheReason) {
    // Only a part of each reason is looked for, so the sentence around it may change. The quoted
    // piece, such as 'BYDAY=XX', has to stay: it shows which part of the rule was refused.
    const struct {
        const char* text;
        const char* reason;  // a part of it
    } cases[] = {
        {"FREQ=SOMETIMES", "'FREQ=SOMETIMES' is not a frequency"},
        {"FREQ=WEEKLY;FOO=1", "'FOO=1' is not a part of a recurrence rule"},
        {"FREQ=WEEKLY;BYDAY=XX", "'BYDAY=XX' is not a value"},
        {"BYDAY=TU", "needs its frequency"},
        {"FREQ=WEEKLY;COUNT=2;UNTIL=20270330", "not both"},
        {"FREQ=HOURLY", "at most daily"},
        {"FREQ=DAILY;BYHOUR=9", "BYHOUR"},
        {"FREQ=YEARLY;BYWEEKNO=20", "BYWEEKNO"},
        // rrule.js and libical disagree about these; neither is what the designer meant
        {"FREQ=WEEKLY;BYDAY=2TU", "monthly or yearly"},
        {"now and then", "neither a recurrence rule"},
        {"weekly until tomorrow", "'until' needs a date"},
        {"", "empty"},
    };
    for (const auto& c : cases) {
        const RuleReading reading = ReadRecurrenceRule(c.text);
        // A refusal is told by the empty rule, as expand_rule does, so a reason beside a rule that
        // is still filled would not stop it.
        EXPECT_EQ("", reading.rule) << c.text;
        EXPECT_NE(std::string::npos, reading.reason.find(c.reason)) << c.text << ": "
                                                                    << reading.reason;
    }
}

// RFC 5545's forms are kept as the page and the server pages read them: a number with leading
// zeros, an UNTIL in UTC on a local start, a yearly weekday counted to 53.
TEST(RecurrenceRule, KeepsTheFormsOfRfc5545InTheFormThePageReads) {
    // Numbers lose leading zeros and a plus sign: INTERVAL=02 becomes 2 and +2TU becomes 2TU. The
    // "Z" of an UNTIL in UTC stays in the stored rule; it goes only in PageRule.
    const struct {
        const char* text;
        const char* rule;
    } cases[] = {
        {"FREQ=DAILY;INTERVAL=02;COUNT=007", "FREQ=DAILY;COUNT=7;INTERVAL=2"},
        {"FREQ=MONTHLY;BYDAY=+2TU;BYSETPOS=+1", "FREQ=MONTHLY;BYDAY=2TU;BYSETPOS=1"},
        {"FREQ=YEARLY;BYDAY=20MO", "FREQ=YEARLY;BYDAY=20MO"},
        {"FREQ=YEARLY;BYDAY=-53MO", "FREQ=YEARLY;BYDAY=-53MO"},
        {"FREQ=WEEKLY;UNTIL=20270630T120000Z", "FREQ=WEEKLY;UNTIL=20270630T120000Z"},
        {"FREQ=WEEKLY;BYDAY=MO,WE;BYSETPOS=-1", "FREQ=WEEKLY;BYDAY=MO,WE;BYSETPOS=-1"},
        {"FREQ=DAILY;BYMONTHDAY=-1,-2", "FREQ=DAILY;BYMONTHDAY=-1,-2"},
    };
    for (const auto& c : cases) {
        const RuleReading reading = ReadRecurrenceRule(c.text);
        EXPECT_EQ(c.rule, reading.rule) << c.text << ": " << reading.reason;
    }
    const RuleStart evening{{2027, 3, 2}, true, 18, 0, 0};
    // The "Z" is dropped and the clock reading stays 12:00:00; nothing is shifted between time
    // zones.
    EXPECT_EQ("FREQ=WEEKLY;UNTIL=20270630T120000", PageRule("FREQ=WEEKLY;UNTIL=20270630T120000Z", evening));
    EXPECT_EQ("FREQ=YEARLY;BYMONTHDAY=2;BYMONTH=3", PageRule("FREQ=YEARLY;BYMONTHDAY=2", evening))
        << "a yearly BYMONTHDAY takes the start's month";
    // A month the rule names itself wins over the start's: June stays although the start is in
    // March, and only its place in the text moves.
    EXPECT_EQ("FREQ=YEARLY;BYMONTHDAY=2;BYMONTH=6",
              PageRule("FREQ=YEARLY;BYMONTH=6;BYMONTHDAY=2", evening));
}

TEST(RecurrenceRule, RefusesWhatNoReaderDrawsAsRfc5545Does) {
    // Most rows lie just outside a limit: a 54th Monday of a year where 53 is the highest, a 6th
    // of a month where 5 is. "every 10000 days" shows that words meet the same limit as INTERVAL.
    const struct {
        const char* text;
        const char* reason;  // a part of it
    } cases[] = {
        {"FREQ=DAILY;INTERVAL=20000", "'INTERVAL=20000' is not a value the part takes (1 to 9999)"},
        {"FREQ=DAILY;COUNT=200000", "'COUNT=200000' is not a value the part takes (1 to 99999)"},
        {"every 10000 days", "INTERVAL=10000"},
        {"FREQ=YEARLY;BYDAY=54MO", "'BYDAY=54MO' is not a value"},
        {"FREQ=MONTHLY;BYDAY=6MO", "'BYDAY=6MO' is not a value"},
        {"FREQ=MONTHLY;BYSETPOS=400", "'BYSETPOS=400' is not a value"},
        // RFC 5545 gives each part once; libical refuses the rule, rrule.js takes the last
        {"FREQ=DAILY;COUNT=2;COUNT=3", "a rule gives COUNT once"},
        {"FREQ=WEEKLY;BYMONTHDAY=1,15", "a weekly rule has no BYMONTHDAY"},
        {"FREQ=DAILY;INTERVAL=0", "'INTERVAL=0' is not a value"},
    };
    for (const auto& c : cases) {
        const RuleReading reading = ReadRecurrenceRule(c.text);
        EXPECT_EQ("", reading.rule) << c.text;
        EXPECT_NE(std::string::npos, reading.reason.find(c.reason)) << c.text << ": "
                                                                    << reading.reason;
    }
    // The outermost values that must still be taken, two of them counted from the end, so a limit
    // drawn one too tight fails here.
    for (const char* limit : {"FREQ=DAILY;INTERVAL=9999", "FREQ=DAILY;COUNT=99999",
                              "FREQ=MONTHLY;BYDAY=-5MO", "FREQ=MONTHLY;BYSETPOS=-366"})
        EXPECT_NE("", ReadRecurrenceRule(limit).rule) << limit;
}

TEST(RecurrenceRule, TellsWhichRulesThePageIsGivenTheDatesOf) {
    std::string reason;
    // Expanded stands for a rule the page is given the dates of, Drawn for one it repeats itself.
    // BYSETPOS alone does not decide it: the monthly rule below has the same BYDAY and BYSETPOS
    // and is drawn.
    EXPECT_EQ(RuleDrawing::Expanded, PageDrawing("FREQ=WEEKLY;BYDAY=MO,WE;BYSETPOS=-1", &reason));
    EXPECT_NE(std::string::npos, reason.find("WKST")) << reason;
    for (const char* drawn : {"FREQ=MONTHLY;BYDAY=MO,WE;BYSETPOS=-1", "FREQ=WEEKLY;BYDAY=MO,WE",
                              "FREQ=DAILY;BYMONTHDAY=-1"})
        EXPECT_EQ(RuleDrawing::Drawn, PageDrawing(drawn)) << drawn;
    EXPECT_EQ(RuleDrawing::Refused, PageDrawing("FREQ=DAILY;BYHOUR=9"));
}

TEST(RecurrenceRule, TellsARuleFromOtherText) {
    // Asks only whether a text is meant as a rule, not whether it is a good one: "FREQ=SOMETIMES"
    // counts here, though ReadRecurrenceRule refuses it.
    for (const char* text : {"FREQ=SOMETIMES", "rrule:freq=daily", " Weekly on tu", "every 2 days"})
        EXPECT_TRUE(LooksLikeRecurrenceRule(text)) << text;
    // The frequency must be a whole word, so "weeklyish" is ordinary text.
    for (const char* text : {"", "remark 1", "bring shoes", "weeklyish"})
        EXPECT_FALSE(LooksLikeRecurrenceRule(text)) << text;
}

TEST(RecurrenceRule, DescribesInWordsThatReadBackAsTheSameRule) {
    const struct {
        const char* rule;
        const char* words;
    } cases[] = {
        {"FREQ=WEEKLY;UNTIL=20270630;BYDAY=TU", "weekly on Tue until 30 Jun 2027"},
        {"FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE", "every 2 weeks on Mon, Wed"},
        {"FREQ=MONTHLY;BYDAY=2TU", "monthly on 2nd Tue"},
        {"FREQ=MONTHLY;BYDAY=-1FR", "monthly on last Fri"},
        {"FREQ=MONTHLY;BYMONTHDAY=15", "monthly on day 15"},
        {"FREQ=DAILY;COUNT=10", "daily, 10 times"},
        {"FREQ=YEARLY", "yearly"},
    };
    // Goes both ways, so new wording in the description also has to be known to the reader:
    // "daily, 10 times" must come back as COUNT=10.
    for (const auto& c : cases) {
        EXPECT_EQ(c.words, DescribeRecurrenceRule(c.rule));
        EXPECT_EQ(c.rule, ReadRecurrenceRule(c.words).rule) << c.words;
    }
    // words cannot say it: the rule as stored
    EXPECT_EQ("FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1",
              DescribeRecurrenceRule("FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1"));
}

// Leaves out the time of day, so a wrong hour would not show in comparisons made with it.
std::vector<std::string> Dates(const std::vector<RuleStart>& starts) {
    std::vector<std::string> dates;
    for (const RuleStart& s : starts) dates.push_back(FormatIsoDate(s.date));
    return dates;
}

TEST(RecurrenceRule, ExpandsFromTheStartWithoutTheExceptions) {
    const RuleStart evening{{2027, 3, 2}, true, 18, 0, 0};  // a Tuesday
    // A bare UNTIL date keeps the timed event of that day.
    EXPECT_EQ((std::vector<std::string>{"2027-03-02", "2027-03-09", "2027-03-16"}),
              Dates(ExpandRecurrence("FREQ=WEEKLY;UNTIL=20270316", evening, {}, {2027, 1, 1},
                                     {2028, 1, 1})));
    // COUNT=3 covers 2, 9 and 16 March. The exception takes the 9th away, and 23 March does not
    // come in its place.
    EXPECT_EQ((std::vector<std::string>{"2027-03-02", "2027-03-16"}),
              Dates(ExpandRecurrence("FREQ=WEEKLY;COUNT=3", evening, {{2027, 3, 9}},
                                     {2027, 1, 1}, {2028, 1, 1})))
        << "an exception date counts towards COUNT";
    // The range's first day is included: 1 April is a Thursday and 6 April a Tuesday. The rule has
    // run since 2 March, but its earlier dates are not listed.
    EXPECT_EQ((std::vector<std::string>{"2027-04-01", "2027-04-06"}),
              Dates(ExpandRecurrence("FREQ=WEEKLY;BYDAY=TU,TH", evening, {}, {2027, 4, 1},
                                     {2027, 4, 7})));
    // Gives 27, 28 and 29 March; the range's last day is not included.
    const std::vector<RuleStart> starts =
        ExpandRecurrence("FREQ=DAILY", evening, {}, {2027, 3, 27}, {2027, 3, 30});
    // Ends the test on a wrong count, because starts[2] would read past the end of a shorter list.
    ASSERT_EQ(3u, starts.size()) << "a rule without an end stops at the range";
    EXPECT_EQ(18, starts[2].hour) << "the time of day is kept";
}

TEST(RecurrenceRule, TellsARuleThatNeverOccursOrEndsBeforeItStarts) {
    // Only the date is given, so this is an all-day start.
    const RuleStart day{{2027, 3, 2}};
    EXPECT_EQ(RuleOutcome::Repeats, CheckRecurrence("FREQ=WEEKLY", day));
    EXPECT_EQ(RuleOutcome::EndsBeforeStart, CheckRecurrence("FREQ=WEEKLY;UNTIL=20270301", day));
    // Each part is in range by itself, but together they ask for 30 February. With no COUNT or
    // UNTIL to end it, the search still has to stop.
    EXPECT_EQ(RuleOutcome::NeverOccurs, CheckRecurrence("FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30", day));
}

TEST(RecurrenceRule, PageRuleEndsATimedEventsUntilDayAtItsEnd) {
    // An UNTIL of 16 March read as midnight would cut off that day's event at 18:00, so a timed
    // start gets the last second of the day. An all-day start goes the other way: the time is cut
    // from its UNTIL.
    EXPECT_EQ("FREQ=WEEKLY;UNTIL=20270316T235959",
              PageRule("FREQ=WEEKLY;UNTIL=20270316", {{2027, 3, 2}, true, 18}));
    EXPECT_EQ("FREQ=WEEKLY;UNTIL=20270316",
              PageRule("FREQ=WEEKLY;UNTIL=20270316T120000", {{2027, 3, 2}}));
}

TEST(RecurrenceRule, ExceptionDates) {
    std::vector<CivilDate> dates;
    std::string reason;
    EXPECT_TRUE(ReadExceptionDates(" 2027-03-09, 2027-03-16", dates, reason));
    EXPECT_EQ(2u, dates.size());
    // Each reading replaces the list instead of adding to it: the two dates from before are gone,
    // and an empty text is a success with no dates.
    EXPECT_TRUE(ReadExceptionDates("", dates, reason));
    EXPECT_TRUE(dates.empty());
    // One bad date refuses the whole text, even after a good one, and the reason quotes it.
    EXPECT_FALSE(ReadExceptionDates("2027-03-09,2027-02-30", dates, reason));
    EXPECT_NE(std::string::npos, reason.find("'2027-02-30'")) << reason;
}

// The refused rows against both readers of a rule: libical (ExpandRecurrence) and the page's
// rrule library (build/fullcalendar/rrule.min.js, run by node as the page runs it, the rule
// after "DTSTART:...\nRRULE:"), each row with a case; the kept rows have theirs in
// tests/fixtures/rule-dates.txt (rule_dates_test.cpp). The numbered weekday of a weekly rule
// gives other starts, RSCALE does not read in the rrule library, and the time parts give the
// same starts but are not drawn all the same (the event's start time is its time).
enum class Readers { Agree, Differ, RruleRefuses };

// A rule the reader refuses, the start to expand it from and what the comparison of the two
// libraries must show.
struct RowCase {
    const char* rule;
    const char* start;  // YYYY-MM-DD or YYYY-MM-DDTHH:MM
    // Agree asks for equal lists that are not empty, Differ for unequal ones; with RruleRefuses
    // the script must fail, and no lists are compared.
    Readers readers;
};

// Every part marked refused in RuleParts needs its name in one of these rules, so a newly refused
// part needs a row here. The starts of the BYYEARDAY and BYWEEKNO rows fit their rules: 2027-04-10
// is day 31 + 28 + 31 + 10 = 100 of its year, and 2027-05-17 is the Monday of week 20.
const RowCase kRowCases[] = {
    {"FREQ=HOURLY;COUNT=3", "2027-03-02T18:00", Readers::Agree},
    {"FREQ=DAILY;BYHOUR=9,17;COUNT=4", "2027-03-02T09:00", Readers::Agree},
    {"FREQ=DAILY;BYMINUTE=15;COUNT=2", "2027-03-02T09:00", Readers::Agree},
    {"FREQ=DAILY;BYSECOND=30;COUNT=2", "2027-03-02T09:00", Readers::Agree},
    {"FREQ=YEARLY;BYYEARDAY=100;COUNT=3", "2027-04-10", Readers::Agree},
    {"FREQ=YEARLY;BYWEEKNO=20;BYDAY=MO;COUNT=3", "2027-05-17", Readers::Agree},
    {"FREQ=WEEKLY;BYDAY=2TU", "2027-03-02", Readers::Differ},
    {"FREQ=WEEKLY;BYMONTHDAY=1,8,15", "2027-03-01", Readers::Differ},
    {"RSCALE=GREGORIAN;FREQ=MONTHLY;SKIP=FORWARD", "2027-01-31", Readers::RruleRefuses},
};

// libical's starts from the rule's first start to the end of 2028, as "YYYY-MM-DD HH:MM".
std::vector<std::string> LibicalStarts(const std::string& rule, const RuleStart& start) {
    std::vector<std::string> starts;
    // The rule goes in as written, without ReadRecurrenceRule, which would refuse it. The end date
    // and the 40 match those in the node script below; change them together, or lists that agree
    // would differ in length.
    for (const RuleStart& s : ExpandRecurrence(rule, start, {}, start.date, {2029, 1, 1}, 40)) {
        // An all-day start prints as 00:00, as the script prints a date at midnight UTC.
        char time[16];
        std::snprintf(time, sizeof time, " %02d:%02d", s.hour, s.minute);
        starts.push_back(FormatIsoDate(s.date) + time);
    }
    return starts;
}

// Reads by fixed positions: in "2027-03-02T18:00" the hour is at 11 and the minutes at 14. A text
// of ten characters leaves the start without a time.
RuleStart StartOf(const std::string& text) {
    RuleStart start;
    EXPECT_TRUE(ReadIsoDate(text.substr(0, 10), start.date)) << text;
    if (text.size() > 10) {
        start.timed = true;
        start.hour = std::stoi(text.substr(11, 2));
        start.minute = std::stoi(text.substr(14, 2));
    }
    return start;
}

TEST(RuleParts, EachRefusedRowIsOneTheRruleLibraryDrawsOtherwiseOrAsItsStartTimeIsNot) {
    REQUIRE_TOOL(NodeAvailable(), "node");
    const std::string bundle = DAYLOOM_BUILD_DIR "/fullcalendar/rrule.min.js";
    // Without the bundle every script would fail, and the RruleRefuses row would pass for the
    // wrong reason.
    ASSERT_TRUE(std::ifstream(bundle).good()) << bundle;
    for (const RulePart& row : RuleParts()) {
        if (row.drawing != RuleDrawing::Refused) continue;
        bool covered = false;
        for (const RowCase& c : kRowCases)
            covered = covered || std::string(c.rule).find(row.name) != std::string::npos;
        EXPECT_TRUE(covered) << row.name << " (refused) has no case";
    }
    for (const RowCase& c : kRowCases) {
        SCOPED_TRACE(c.rule);
        // The comparison says something about refused rules only, so a rule the reader comes to
        // accept fails here.
        const RuleReading reading = ReadRecurrenceRule(c.rule);
        EXPECT_EQ("", reading.rule);
        const RuleStart start = StartOf(c.start);
        const std::vector<std::string> libical = LibicalStarts(c.rule, start);
        // Builds the compact form DTSTART takes: "2027-03-02T18:00" becomes 20270302 and, with the
        // time added below, 20270302T180000.
        std::string dtstart = std::string(c.start).substr(0, 4) + std::string(c.start).substr(5, 2) +
                              std::string(c.start).substr(8, 2);
        if (start.timed)
            dtstart += "T" + std::string(c.start).substr(11, 2) + std::string(c.start).substr(14, 2) + "00";
        // The bundle runs as a function with an empty object as self and leaves its exports there.
        // JavaScript counts months from 0, hence month - 1, and Date.UTC(2029, 0, 1) is 1 January
        // 2029. The true makes between include its limits, without which the first start would be
        // lost. Times are handled as UTC throughout, so toISOString prints the clock reading
        // unchanged.
        const std::string program =
            "const self = {};\n"
            "new Function('self', require('fs').readFileSync('" + bundle + "', 'utf8'))(self);\n"
            "const { rrulestr } = self.rrule;\n"
            "const rule = rrulestr('DTSTART:" + dtstart + "\\nRRULE:" + c.rule + "');\n"
            "const starts = rule.between(new Date(Date.UTC(" + std::to_string(start.date.year) +
            ", " + std::to_string(start.date.month - 1) + ", " + std::to_string(start.date.day) +
            ")), new Date(Date.UTC(2029, 0, 1)), true).slice(0, 40);\n"
            "for (const d of starts) console.log(d.toISOString().slice(0, 10) + ' ' + "
            "d.toISOString().slice(11, 16));\n";
        std::string error;
        const std::optional<std::string> output = RunNode(program, &error);
        // Comes before the assertion on output, because for this row a failed script is the
        // expected result.
        if (c.readers == Readers::RruleRefuses) {
            EXPECT_FALSE(output) << "the rrule library reads it";
            continue;
        }
        ASSERT_TRUE(output) << error;
        std::vector<std::string> rrule;
        std::istringstream lines(*output);
        for (std::string line; std::getline(lines, line);) rrule.push_back(line);
        if (c.readers == Readers::Agree) {
            // Two empty lists would be equal as well, so agreement counts only when there are
            // starts.
            EXPECT_FALSE(libical.empty());
            EXPECT_EQ(libical, rrule);
        } else {
            // Any difference will do: a start missing, one too many or another date.
            EXPECT_NE(libical, rrule);
        }
    }
}

}  // namespace
