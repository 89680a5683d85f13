/*
 * Walks a daily or weekly rule one period at a time: FillPeriod lists the dates of the next
 * period, and Next hands them out and decides when the rule has ended. Days are counted as day
 * numbers, so the first day of a period is plain arithmetic from firstDay_. SkipTo only moves
 * period_ ahead, which saves listing the periods in between.
 */
#include "calendar/day_rule.h"

#include <algorithm>

namespace {

// A rule whose parts never meet gives up after the Gregorian calendar's whole cycle.
constexpr int64_t kCycleDays = 146097;

int64_t WeekdayIndex(const CivilDate& date) { return static_cast<int64_t>(WeekdayOf(date)); }

bool Contains(const std::vector<int>& values, int value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

bool MonthDayMatches(const std::vector<int>& monthDays, const CivilDate& date) {
    if (monthDays.empty()) return true;
    const int length = DaysInMonth(date.year, date.month);
    // A negative day counts from the month's end: in a month of 30 days, -1 gives 30 + 1 - 1 = 30.
    for (int day : monthDays)
        if (day == date.day || (day < 0 && length + 1 + day == date.day)) return true;
    return false;
}

}  // namespace

DayRuleDates::DayRuleDates(DayRule rule, CivilDate start, int startSecond)
    : rule_(std::move(rule)), start_(start), startSecond_(startSecond) {
    if (rule_.interval < 1) rule_.interval = 1;
    firstDay_ = DayNumber(start);
    if (rule_.weekly) {
        // Steps back to the week's first day. A Wednesday start with weeks from Monday goes back
        // (2 - 0 + 7) % 7 = 2 days; the + 7 keeps the remainder from being negative.
        firstDay_ -= (WeekdayIndex(start) - static_cast<int64_t>(rule_.weekStart) + 7) % 7;
        if (rule_.days.empty()) rule_.days.push_back(WeekdayOf(start));
    }
}

void DayRuleDates::FillPeriod() {
    pending_.clear();
    next_ = 0;
    const int64_t length = rule_.weekly ? 7 : 1;
    const int64_t first = firstDay_ + period_ * rule_.interval * length;
    ++period_;
    ++periods_;
    for (int64_t day = first; day < first + length; ++day) {
        const CivilDate date = DateOfDayNumber(day);
        if (!rule_.months.empty() && !Contains(rule_.months, date.month)) continue;
        if (!MonthDayMatches(rule_.monthDays, date)) continue;
        if (!rule_.days.empty() &&
            std::find(rule_.days.begin(), rule_.days.end(), WeekdayOf(date)) == rule_.days.end())
            continue;
        pending_.push_back(date);
    }
    // Positions count over the whole period, so dates before the start are dropped only
    // afterwards.
    if (!rule_.positions.empty()) {
        std::vector<CivilDate> chosen;
        const int size = static_cast<int>(pending_.size());
        for (int position : rule_.positions) {
            const int at = position > 0 ? position - 1 : size + position;
            if (at >= 0 && at < size) chosen.push_back(pending_[static_cast<size_t>(at)]);
        }
        // Positions may come in any order and name one date twice, as 1 and -1 do in a set of one.
        std::sort(chosen.begin(), chosen.end());
        chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
        pending_ = std::move(chosen);
    }
    std::erase_if(pending_, [&](const CivilDate& date) { return date < start_; });
}

std::optional<CivilDate> DayRuleDates::Next() {
    while (!ended_) {
        if (next_ < pending_.size()) {
            const CivilDate date = pending_[next_++];
            const bool pastUntil =
                rule_.untilDate && (*rule_.untilDate < date ||
                                    (*rule_.untilDate == date && rule_.untilSecond >= 0 &&
                                     startSecond_ > rule_.untilSecond));
            // Dates come in order, so the first one past the end finishes the walk.
            if (pastUntil || (rule_.count > 0 && given_ >= rule_.count)) break;
            ++given_;
            empty_ = 0;
            return date;
        }
        const int64_t length = rule_.weekly ? 7 : 1;
        const int64_t first = firstDay_ + period_ * rule_.interval * length;
        if (rule_.untilDate && DayNumber(*rule_.untilDate) < first) break;
        // A daily rule of interval 1 gives up after 146,098 empty periods in a row.
        if (static_cast<int64_t>(empty_) * rule_.interval * length > kCycleDays) break;
        FillPeriod();
        if (pending_.empty()) ++empty_;
    }
    ended_ = true;
    return std::nullopt;
}

void DayRuleDates::SkipTo(CivilDate date) {
    if (rule_.count > 0) return;
    const int64_t length = (rule_.weekly ? 7 : 1) * static_cast<int64_t>(rule_.interval);
    // With an interval of 2 weeks, a date 30 days after firstDay_ falls in period 30 / 14 = 2.
    const int64_t period = FloorDiv(DayNumber(date) - firstDay_, length);
    if (period <= period_) return;
    period_ = period;
    pending_.clear();
    next_ = 0;
    empty_ = 0;
}
