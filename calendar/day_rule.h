// The dates of a daily or weekly repeat rule, as RFC 5545 gives them, on civil dates. libical
// 3.0.16 gets these frequencies wrong (see the FREQ rows of RuleParts()), and their sets are
// small enough to walk by hand: a day, or the seven days of a week from its first (WKST).
// Monthly and yearly rules stay libical's.
//
//     DayRule rule;                     // FREQ=WEEKLY;BYDAY=MO,WE;BYSETPOS=-1
//     rule.weekly = true;
//     rule.days = {Weekday::Monday, Weekday::Wednesday};
//     rule.positions = {-1};
//     DayRuleDates dates(rule, {2027, 3, 1});
//     while (std::optional<CivilDate> date = dates.Next()) ...   // 3 Mar, 10 Mar, ...
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "calendar/civil_date.h"

struct DayRule {
    bool weekly = false;  // else daily
    int interval = 1;
    int count = 0;  // 0: no COUNT
    // The last date, and the last time of day on it (seconds; -1 for the whole day) that an
    // occurrence may start at; compared with the start's time of day.
    std::optional<CivilDate> untilDate;
    int untilSecond = -1;
    std::vector<Weekday> days;   // BYDAY, weekdays without a number; empty: the start's
    std::vector<int> monthDays;  // BYMONTHDAY, 1 to 31 or -1 to -31 (daily rules)
    std::vector<int> months;     // BYMONTH
    std::vector<int> positions;  // BYSETPOS, of the period's set in date order
    Weekday weekStart = Weekday::Monday;
};

// The occurrences from the start on, in order: dates before the start are none (a start the
// rule does not give is no occurrence, as the page's rrule library has it), COUNT counts from
// the first. Stops after COUNT, past UNTIL, or once `most` periods gave no date in a row (a
// rule whose months or days never meet).
class DayRuleDates {
public:
    DayRuleDates(DayRule rule, CivilDate start, int startSecond = 0);

    std::optional<CivilDate> Next();

    // Moves on to the first period that holds `date`, when that is ahead; only for a rule
    // without COUNT, whose occurrences before it then matter to nobody.
    void SkipTo(CivilDate date);

    // Periods looked at so far: what the dates cost.
    int64_t periods() const { return periods_; }

private:
    void FillPeriod();

    DayRule rule_;
    CivilDate start_;
    int startSecond_;
    int64_t firstDay_;   // the day number of the first period's first day
    int64_t period_ = 0;  // periods of `interval` days or weeks from the first
    std::vector<CivilDate> pending_;
    size_t next_ = 0;
    int given_ = 0;
    int64_t periods_ = 0;
    int empty_ = 0;
    bool ended_ = false;
};
