#include "calendar/repeat_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(RecurrenceRule, ReadsRulesAndTheirReadableForms) {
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
        EXPECT_EQ("", reading.rule) << c.text;
        EXPECT_NE(std::string::npos, reading.reason.find(c.reason)) << c.text << ": "
                                                                    << reading.reason;
    }
}

TEST(RecurrenceRule, TellsARuleFromOtherText) {
    for (const char* text : {"FREQ=SOMETIMES", "rrule:freq=daily", " Weekly on tu", "every 2 days"})
        EXPECT_TRUE(LooksLikeRecurrenceRule(text)) << text;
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
    for (const auto& c : cases) {
        EXPECT_EQ(c.words, DescribeRecurrenceRule(c.rule));
        EXPECT_EQ(c.rule, ReadRecurrenceRule(c.words).rule) << c.words;
    }
    // words cannot say it: the rule as stored
    EXPECT_EQ("FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1",
              DescribeRecurrenceRule("FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1"));
}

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
    EXPECT_EQ((std::vector<std::string>{"2027-03-02", "2027-03-16"}),
              Dates(ExpandRecurrence("FREQ=WEEKLY;COUNT=3", evening, {{2027, 3, 9}},
                                     {2027, 1, 1}, {2028, 1, 1})))
        << "an exception date counts towards COUNT";
    EXPECT_EQ((std::vector<std::string>{"2027-04-01", "2027-04-06"}),
              Dates(ExpandRecurrence("FREQ=WEEKLY;BYDAY=TU,TH", evening, {}, {2027, 4, 1},
                                     {2027, 4, 7})));
    const std::vector<RuleStart> starts =
        ExpandRecurrence("FREQ=DAILY", evening, {}, {2027, 3, 27}, {2027, 3, 30});
    ASSERT_EQ(3u, starts.size()) << "a rule without an end stops at the range";
    EXPECT_EQ(18, starts[2].hour) << "the time of day is kept";
}

TEST(RecurrenceRule, TellsARuleThatNeverOccursOrEndsBeforeItStarts) {
    const RuleStart day{{2027, 3, 2}};
    EXPECT_EQ(RuleOutcome::Repeats, CheckRecurrence("FREQ=WEEKLY", day));
    EXPECT_EQ(RuleOutcome::EndsBeforeStart, CheckRecurrence("FREQ=WEEKLY;UNTIL=20270301", day));
    EXPECT_EQ(RuleOutcome::NeverOccurs, CheckRecurrence("FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30", day));
}

TEST(RecurrenceRule, PageRuleEndsATimedEventsUntilDayAtItsEnd) {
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
    EXPECT_TRUE(ReadExceptionDates("", dates, reason));
    EXPECT_TRUE(dates.empty());
    EXPECT_FALSE(ReadExceptionDates("2027-03-09,2027-02-30", dates, reason));
    EXPECT_NE(std::string::npos, reason.find("'2027-02-30'")) << reason;
}

}  // namespace
