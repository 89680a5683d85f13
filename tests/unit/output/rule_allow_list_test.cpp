// The server pages read repeat rules with the allow-list printed from the rule grammar, and
// give the verdict the rule check gives when the page is generated.
#include "output/rule_allow_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/repeat_rule.h"
#include "output/server_helpers.h"
#include "tests/unit/output/php_cli.h"

namespace {

std::string EventHelpers() {
    CString script;
    AppendEventHelpers(script);
    return script.ToUtf8();
}

TEST(RuleAllowList, IsTheOneTheServerPagesCarry) {
    const std::string allowList = CString(RuleAllowListPhp().c_str()).ToUtf8();
    EXPECT_NE(std::string::npos, EventHelpers().find(allowList)) << allowList;
}

class RuleVerdicts : public PhpFolder {};

// The parts of a rule, sorted: the PHP keeps them in the order written, libical in its own.
std::vector<std::string> SortedParts(const std::string& rule) {
    std::vector<std::string> parts;
    std::istringstream in(rule);
    for (std::string part; std::getline(in, part, ';');) parts.push_back(part);
    std::sort(parts.begin(), parts.end());
    return parts;
}

// Each rule from an event starting 2027-03-02 18:00: whether the page's rrule plugin gets it,
// as the PHP of the server pages decides and as the rule check decides for a page generated
// with the event (a rule the page is given the dates of is one the server pages leave out), and
// the rule it gets, which is the same. One kind of rule is left out: a rule that never occurs
// from its start ("FREQ=MONTHLY;BYSETPOS=366;BYDAY=MO") shows its event once on a generated
// page, where libical expands it, while the server's PHP, which expands nothing, hands it on.
TEST_F(RuleVerdicts, ThePhpAndTheRuleCheckAgree) {
    const std::vector<std::string> rules = {
        "FREQ=DAILY;INTERVAL=20000", "FREQ=DAILY;COUNT=200000", "FREQ=DAILY;INTERVAL=9999",
        "FREQ=DAILY;COUNT=99999", "FREQ=DAILY;INTERVAL=0", "FREQ=DAILY;INTERVAL=02;COUNT=+03",
        "FREQ=WEEKLY;BYDAY=TU,TH;UNTIL=20270630", "FREQ=WEEKLY;UNTIL=20270630T120000",
        "FREQ=WEEKLY;UNTIL=20270630T120000Z", "FREQ=WEEKLY;UNTIL=20270301",
        "FREQ=WEEKLY;COUNT=3;UNTIL=20270630", "FREQ=WEEKLY;COUNT=3;COUNT=4",
        "FREQ=MONTHLY;BYDAY=2TU", "FREQ=MONTHLY;BYDAY=-1FR", "FREQ=MONTHLY;BYDAY=+5MO",
        "FREQ=MONTHLY;BYDAY=02TU", "FREQ=MONTHLY;BYDAY=6MO",
        "FREQ=YEARLY;BYDAY=20MO", "FREQ=YEARLY;BYDAY=-53SU", "FREQ=YEARLY;BYDAY=54MO",
        "FREQ=WEEKLY;BYDAY=2TU", "FREQ=WEEKLY;BYDAY=XX",
        "FREQ=MONTHLY;BYMONTHDAY=-31", "FREQ=MONTHLY;BYMONTHDAY=32", "FREQ=MONTHLY;BYMONTHDAY=05",
        "FREQ=DAILY;BYMONTHDAY=-1,-2", "FREQ=WEEKLY;BYMONTHDAY=1",
        "FREQ=YEARLY;BYMONTHDAY=29", "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29",
        "FREQ=YEARLY;BYMONTH=12", "FREQ=YEARLY;BYMONTH=13",
        "FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1", "FREQ=MONTHLY;BYSETPOS=-5;BYDAY=MO",
        "FREQ=MONTHLY;BYSETPOS=400;BYDAY=MO", "FREQ=WEEKLY;BYDAY=MO,WE;BYSETPOS=-1",
        "FREQ=DAILY;BYDAY=MO,WE;BYSETPOS=1", "FREQ=WEEKLY;WKST=SU", "FREQ=WEEKLY;WKST=XX",
        "FREQ=HOURLY", "FREQ=SOMETIMES", "FREQ=DAILY;BYHOUR=9", "FREQ=YEARLY;BYWEEKNO=20",
        "FREQ=YEARLY;BYYEARDAY=100", "FREQ=DAILY;FOO=1", "BYDAY=TU", "freq=weekly byday=tu",
        "RRULE:FREQ=DAILY;COUNT=2",
    };
    std::string program = "<?php\n" + EventHelpers() + "\nforeach (array(";
    for (const std::string& rule : rules) program += "'" + rule + "', ";
    program +=
        ") as $rule) {\n"
        "   $event = dayloom_repeat(array('title' => 'x', 'start' => '2027-03-02T18:00', 'rrule' => $rule));\n"
        "   echo isset($event['rrule']) ? substr(strstr($event['rrule'], 'RRULE:'), 6) : '-', \"\\n\";\n"
        "}\n";
    const PhpResult run = RunPhp(Write("verdicts.php", program).string());
    ASSERT_EQ(0, run.status) << run.output;
    std::istringstream lines(run.output);
    const RuleStart start{{2027, 3, 2}, true, 18, 0, 0};
    for (const std::string& rule : rules) {
        std::string line;
        ASSERT_TRUE(std::getline(lines, line)) << run.output;
        const RuleReading reading = ReadRecurrenceRule(rule);
        const bool drawn = !reading.rule.empty() && PageDrawing(reading.rule) == RuleDrawing::Drawn &&
                           CheckRecurrence(reading.rule, start) == RuleOutcome::Repeats;
        if (!drawn) {
            EXPECT_EQ("-", line) << rule << ": " << reading.reason;
            continue;
        }
        EXPECT_EQ(SortedParts(PageRule(reading.rule, start)), SortedParts(line)) << rule;
    }
}

}  // namespace
