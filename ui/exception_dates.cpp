#include "ui/exception_dates.h"

#include <algorithm>

namespace {

constexpr CivilDate kFarFuture{9999, 12, 31};

// The series' first `most` days from its start, none after last.
std::vector<CivilDate> Days(std::string_view rule, CivilDate start, CivilDate last, size_t most) {
    // The walk stops before `to` and compares dates field by field, so the day after last
    // need not be a day the calendar has.
    const CivilDate to{last.year, last.month, last.day + 1};
    std::vector<CivilDate> days;
    for (const RuleStart& s : ExpandRecurrence(rule, RuleStart{start}, {}, start, to, most))
        days.push_back(s.date);
    return days;
}

bool Meets(const std::vector<CivilDate>& days, CivilDate date) {
    return std::find(days.begin(), days.end(), date) != days.end();
}

}  // namespace

std::vector<CivilDate> FollowExceptionDates(const std::vector<CivilDate>& dates,
                                            std::string_view oldRule, CivilDate oldStart,
                                            std::string_view newRule, CivilDate newStart) {
    if (dates.empty() || oldRule.empty() || newRule.empty()) return dates;
    constexpr size_t kMost = 100000;
    const CivilDate last = *std::max_element(dates.begin(), dates.end());
    const std::vector<CivilDate> before = Days(oldRule, oldStart, last, kMost);
    const std::vector<CivilDate> now = Days(newRule, newStart, last, kMost);
    std::vector<CivilDate> followed;
    for (const CivilDate& date : dates) {
        const auto was = std::find(before.begin(), before.end(), date);
        if (Meets(now, date) || was == before.end()) {
            followed.push_back(date);
            continue;
        }
        const size_t index = static_cast<size_t>(was - before.begin());
        const std::vector<CivilDate> moved = Days(newRule, newStart, kFarFuture, index + 1);
        followed.push_back(index < moved.size() ? moved[index] : date);
    }
    return followed;
}
