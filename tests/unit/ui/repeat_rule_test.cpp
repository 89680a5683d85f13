/*
 * Checks the path from a stored rule to the choice the repeat group shows and back, and how that
 * choice follows a new start date. ChoiceOfRule gives no choice for a rule the group cannot show,
 * and RuleOfChoice gives an empty rule both for no repeat and for a refused choice, with the
 * reason in its second argument. FollowStart changes the choice in place, and its result says
 * whether the weekday is still to be asked about; MoveWeekday then makes that change.
 */
#include "ui/repeat_rule.h"

#include <gtest/gtest.h>

namespace {

const CivilDate kTuesday{2027, 3, 9};  // the second Tuesday of March 2027

// Each rule the group shows comes back from its choice as the same rule.
TEST(RepeatRule, RulesTheGroupShowsComeBackTheSame) {
    for (const char* rule : {"FREQ=DAILY", "FREQ=WEEKLY;INTERVAL=2;BYDAY=TU,TH",
                             "FREQ=WEEKLY;COUNT=5;BYDAY=MO", "FREQ=MONTHLY;BYMONTHDAY=9",
                             "FREQ=MONTHLY;UNTIL=20271231;BYDAY=2TU", "FREQ=MONTHLY;BYDAY=-1FR",
                             "FREQ=YEARLY;COUNT=3"}) {
        const std::optional<RepeatChoice> choice = ChoiceOfRule(rule, kTuesday);
        ASSERT_TRUE(choice) << rule;
        std::string reason;
        EXPECT_EQ(rule, RuleOfChoice(*choice, reason)) << rule << ": " << reason;
    }
    // These rules have no choice, so a caller must test the optional before using it.
    for (const char* rule : {"FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1",
                             "FREQ=YEARLY;BYMONTH=3", "FREQ=MONTHLY;BYMONTHDAY=1,15"})
        EXPECT_FALSE(ChoiceOfRule(rule, kTuesday)) << rule << ": kept as it is";
}

TEST(RepeatRule, ANewChoiceTakesItsDaysFromTheStart) {
    const RepeatChoice choice = *ChoiceOfRule("", kTuesday);
    EXPECT_EQ(RepeatChoice::Frequency::Never, choice.frequency);
    // Weekdays count from Monday as 0, so 1 is Tuesday. The 9th lies within days 8 to 14, which
    // makes it week 2.
    EXPECT_TRUE(choice.weekdays[1]);
    EXPECT_EQ(9, choice.monthDay);
    EXPECT_EQ(2, choice.weekNumber);
    std::string reason;
    EXPECT_EQ("", RuleOfChoice(choice, reason));
    RepeatChoice bad = choice;
    bad.frequency = RepeatChoice::Frequency::Weekly;
    bad.weekdays = {};
    // The same empty text as for Never above; only the reason tells the two apart.
    EXPECT_EQ("", RuleOfChoice(bad, reason));
    EXPECT_EQ("a weekly repeat needs at least one weekday", reason);
    bad = choice;
    bad.frequency = RepeatChoice::Frequency::Daily;
    bad.end = RepeatChoice::End::OnDate;
    bad.until = "30.06.2027";
    EXPECT_EQ("", RuleOfChoice(bad, reason));
    EXPECT_NE(std::string::npos, reason.find("'30.06.2027'"));
}

TEST(RepeatRule, ANewStartMovesWhatFollowedTheOldOne) {
    const CivilDate thursday{2027, 3, 11}, fifthFriday{2027, 4, 30};
    RepeatChoice monthly = *ChoiceOfRule("FREQ=MONTHLY;BYMONTHDAY=9", kTuesday);
    // The month day equalled the old start's 9, so it becomes 11 without a question.
    EXPECT_FALSE(FollowStart(monthly, kTuesday, thursday));
    EXPECT_EQ(11, monthly.monthDay);
    RepeatChoice nth = *ChoiceOfRule("FREQ=MONTHLY;BYDAY=2TU", kTuesday);
    // 30 April 2027 is the fifth Friday of its month, and not every month has a fifth, so the week
    // becomes -1.
    FollowStart(nth, kTuesday, fifthFriday);  // a fifth week is the last
    EXPECT_EQ(-1, nth.weekNumber);
    EXPECT_EQ(4, nth.weekday);

    RepeatChoice weekly = *ChoiceOfRule("FREQ=WEEKLY;BYDAY=TU", kTuesday);
    // Tuesday is the only day chosen and is the old start's day, so it may have to move; the rule
    // changes to TH after MoveWeekday.
    EXPECT_TRUE(FollowStart(weekly, kTuesday, thursday)) << "the designer is asked";
    MoveWeekday(weekly, thursday);
    std::string reason;
    EXPECT_EQ("FREQ=WEEKLY;BYDAY=TH", RuleOfChoice(weekly, reason));
    RepeatChoice two = *ChoiceOfRule("FREQ=WEEKLY;BYDAY=TU,TH", kTuesday);
    EXPECT_FALSE(FollowStart(two, kTuesday, thursday)) << "days chosen by hand stay";
}

// What the group shows for a repeat chosen before the first start was typed, and for the
// frequencies that do not show every day: each follows the start once it is known.
TEST(RepeatRule, TheDaysOfEveryFrequencyFollowTheStart) {
    const CivilDate tuesday{2027, 3, 2};  // the first Tuesday of March 2027
    const struct {
        const char* why;
        RepeatChoice::Frequency frequency;
        CivilDate from;
        bool asks;
    } cases[] = {
        {"weekly, chosen before any start", RepeatChoice::Frequency::Weekly, kNoStartYet, true},
        {"monthly, chosen before any start", RepeatChoice::Frequency::Monthly, kNoStartYet, false},
        {"no repeat yet: the hidden rows follow", RepeatChoice::Frequency::Never, kTuesday, false},
        {"daily: so would a weekly one later", RepeatChoice::Frequency::Daily, kNoStartYet, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        RepeatChoice choice = *ChoiceOfRule("", c.from);
        choice.frequency = c.frequency;
        EXPECT_EQ(c.asks, FollowStart(choice, c.from, tuesday));
        // Only the case that asks needs this call. In the others FollowStart alone must leave
        // Tuesday as the one day set.
        if (c.asks) MoveWeekday(choice, tuesday);
        EXPECT_EQ((std::array<bool, 7>{false, true, false, false, false, false, false}),
                  choice.weekdays);
        EXPECT_EQ(2, choice.monthDay) << "On day 2";
        EXPECT_EQ(1, choice.weekNumber) << "On the 1st Tuesday";
        EXPECT_EQ(1, choice.weekday);
    }
}

}  // namespace
