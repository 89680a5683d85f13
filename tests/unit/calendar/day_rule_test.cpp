// What the dates of daily and weekly rules rest on beyond tests/fixtures/rule-dates.txt (which
// rule_dates_test.cpp holds them to): moving on to a later date gives the dates walking there
// would, and a rule of no date ends.
#include "calendar/day_rule.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<CivilDate> From(DayRuleDates& dates, CivilDate from, size_t most) {
    std::vector<CivilDate> found;
    while (found.size() < most)
        if (std::optional<CivilDate> date = dates.Next(); !date) break;
        else if (!(*date < from)) found.push_back(*date);
    return found;
}

TEST(DayRuleDates, SkippingToADateGivesTheDatesWalkingThereWould) {
    DayRule fortnight;  // every third week on Monday and Tuesday, weeks from Wednesday
    fortnight.weekly = true;
    fortnight.interval = 3;
    fortnight.days = {Weekday::Monday, Weekday::Tuesday};
    fortnight.weekStart = Weekday::Wednesday;
    DayRule lastDays;  // every fifth day that is one of the last two of its month
    lastDays.interval = 5;
    lastDays.monthDays = {-1, -2};
    DayRule weekdays;  // the first and third weekday of every week
    weekdays.weekly = true;
    weekdays.days = {Weekday::Monday, Weekday::Tuesday, Weekday::Wednesday, Weekday::Thursday,
                     Weekday::Friday};
    weekdays.positions = {1, 3};
    const CivilDate start{2010, 5, 4};
    for (const DayRule& rule : {fortnight, lastDays, weekdays})
        for (const CivilDate from : {CivilDate{2010, 5, 4}, CivilDate{2026, 3, 1}, CivilDate{2031, 12, 30}}) {
            DayRuleDates walked(rule, start), skipped(rule, start);
            skipped.SkipTo(from);
            EXPECT_EQ(From(walked, from, 12), From(skipped, from, 12))
                << rule.interval << " from " << FormatIsoDate(from);
            EXPECT_LT(skipped.periods(), 200) << "skipping does not walk the years between";
        }
}

TEST(DayRuleDates, ARuleOfNoDateEnds) {
    DayRule never;  // the 30th of February
    never.months = {2};
    never.monthDays = {30};
    EXPECT_EQ(std::nullopt, DayRuleDates(never, {2027, 1, 1}).Next());
    DayRule sevenDays;  // every seventh day from a Monday, on Tuesdays
    sevenDays.interval = 7;
    sevenDays.days = {Weekday::Tuesday};
    EXPECT_EQ(std::nullopt, DayRuleDates(sevenDays, {2027, 3, 1}).Next());
}

}  // namespace
