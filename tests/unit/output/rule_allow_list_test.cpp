// The server pages read repeat rules with the allow-list printed from the rule grammar, and
// give the verdict the rule check gives when the page is generated.
#include "output/rule_allow_list.h"

#include <gtest/gtest.h>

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

// Each rule from an event starting 2027-03-02 18:00: whether the page's rrule plugin gets it,
// as the PHP of the server pages decides and as the rule check decides for a page generated
// with the event. One kind of rule is left out: a rule that never occurs from its start
// ("FREQ=MONTHLY;BYSETPOS=366;BYDAY=MO") shows its event once on a generated page, where
// libical expands it, while the server's PHP, which expands nothing, hands it on.
TEST_F(RuleVerdicts, ThePhpAndTheRuleCheckAgree) {
    const std::vector<std::string> rules = {
        "FREQ=DAILY;INTERVAL=20000", "FREQ=DAILY;COUNT=200000", "FREQ=DAILY;INTERVAL=9999",
        "FREQ=DAILY;COUNT=99999", "FREQ=DAILY;INTERVAL=0", "FREQ=DAILY;INTERVAL=02",
        "FREQ=WEEKLY;BYDAY=TU,TH;UNTIL=20270630", "FREQ=WEEKLY;UNTIL=20270630T120000",
        "FREQ=WEEKLY;UNTIL=20270630T120000Z", "FREQ=WEEKLY;UNTIL=20270301",
        "FREQ=WEEKLY;COUNT=3;UNTIL=20270630", "FREQ=WEEKLY;COUNT=3;COUNT=4",
        "FREQ=MONTHLY;BYDAY=2TU", "FREQ=MONTHLY;BYDAY=-1FR", "FREQ=MONTHLY;BYDAY=+5MO",
        "FREQ=YEARLY;BYDAY=20MO", "FREQ=WEEKLY;BYDAY=2TU", "FREQ=WEEKLY;BYDAY=XX",
        "FREQ=MONTHLY;BYMONTHDAY=-31", "FREQ=MONTHLY;BYMONTHDAY=32",
        "FREQ=YEARLY;BYMONTH=12", "FREQ=YEARLY;BYMONTH=13",
        "FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1", "FREQ=MONTHLY;BYSETPOS=-5;BYDAY=MO",
        "FREQ=MONTHLY;BYSETPOS=400;BYDAY=MO", "FREQ=WEEKLY;WKST=SU", "FREQ=WEEKLY;WKST=XX",
        "FREQ=HOURLY", "FREQ=SOMETIMES", "FREQ=DAILY;BYHOUR=9", "FREQ=YEARLY;BYWEEKNO=20",
        "FREQ=YEARLY;BYYEARDAY=100", "FREQ=DAILY;FOO=1", "BYDAY=TU", "freq=weekly byday=tu",
        "RRULE:FREQ=DAILY;COUNT=2",
    };
    std::string program = "<?php\n" + EventHelpers() + "\nforeach (array(";
    for (const std::string& rule : rules) program += "'" + rule + "', ";
    program +=
        ") as $rule) {\n"
        "   $event = dayloom_repeat(array('title' => 'x', 'start' => '2027-03-02T18:00', 'rrule' => $rule));\n"
        "   echo isset($event['rrule']) ? \"1\\n\" : \"0\\n\";\n"
        "}\n";
    const PhpResult run = RunPhp(Write("verdicts.php", program).string());
    ASSERT_EQ(0, run.status) << run.output;
    std::istringstream lines(run.output);
    const RuleStart start{{2027, 3, 2}, true, 18, 0, 0};
    for (const std::string& rule : rules) {
        std::string line;
        ASSERT_TRUE(std::getline(lines, line)) << run.output;
        const RuleReading reading = ReadRecurrenceRule(rule);
        const bool drawn =
            !reading.rule.empty() && CheckRecurrence(reading.rule, start) == RuleOutcome::Repeats;
        EXPECT_EQ(drawn ? "1" : "0", line) << rule << ": " << reading.reason;
    }
}

}  // namespace
