/*
 * Checks that FollowExceptionDates carries the exception dates of a repeating event over to a
 * changed rule or start. Each case gives the old and the new series, the dates before and the
 * dates expected after; a date without a counterpart in the new series is expected back unchanged.
 */
#include "ui/exception_dates.h"

#include <gtest/gtest.h>

namespace {

// A date that the new series still meets takes precedence over its place in the series. With the
// start moved from 9 to 16 March, 23 March goes from third to second date; going by place would
// move it to 30 March. With COUNT=2 the new dates are 11 and 18 March, so the third old date has
// no partner.
TEST(ExceptionDates, TheyMoveWithTheSeries) {
    const CivilDate tuesday{2027, 3, 9}, thursday{2027, 3, 11};
    const struct {
        const char* why;
        const char* oldRule;
        CivilDate oldStart;
        const char* newRule;
        CivilDate newStart;
        std::vector<CivilDate> dates, followed;
    } cases[] = {
        {"weekly from Tuesday to Thursday: the same weeks",
         "FREQ=WEEKLY;BYDAY=TU",
         tuesday,
         "FREQ=WEEKLY;BYDAY=TH",
         thursday,
         {{2027, 3, 23}, {2027, 4, 6}},
         {{2027, 3, 25}, {2027, 4, 8}}},
        {"the 2nd Tuesday to the 2nd Thursday: the same months, not two days on",
         "FREQ=MONTHLY;BYDAY=2TU",
         tuesday,
         "FREQ=MONTHLY;BYDAY=2TH",
         thursday,
         {{2027, 6, 8}},
         {{2027, 6, 10}}},
        {"a start a week later: the dates still met stay",
         "FREQ=WEEKLY;BYDAY=TU",
         tuesday,
         "FREQ=WEEKLY;BYDAY=TU",
         {2027, 3, 16},
         {{2027, 3, 23}},
         {{2027, 3, 23}}},
        {"a date the old series never met stays as it is",
         "FREQ=WEEKLY;BYDAY=TU",
         tuesday,
         "FREQ=WEEKLY;BYDAY=TH",
         thursday,
         {{2027, 3, 24}},
         {{2027, 3, 24}}},
        {"a series that ends before the date's turn keeps it",
         "FREQ=WEEKLY;BYDAY=TU",
         tuesday,
         "FREQ=WEEKLY;COUNT=2;BYDAY=TH",
         thursday,
         {{2027, 3, 23}},
         {{2027, 3, 23}}},
        {"no rule now: nothing to follow",
         "FREQ=WEEKLY;BYDAY=TU",
         tuesday,
         "",
         thursday,
         {{2027, 3, 23}},
         {{2027, 3, 23}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.followed,
                  FollowExceptionDates(c.dates, c.oldRule, c.oldStart, c.newRule, c.newStart));
    }
}

}  // namespace
