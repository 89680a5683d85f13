// What a repeating event's exception dates do when its start moves: they are days the series
// would have met, so each one moves with the series.
#pragma once

#include <string_view>
#include <vector>

#include "platform/recurrence_rule.h"

// The exception dates of a series that started on oldStart under oldRule and now starts on
// newStart under newRule: a date the new series meets stays; one that was the k-th occurrence
// of the old series becomes the k-th of the new one (Tuesday the 23rd, the third of a weekly
// series moved from Tuesday to Thursday, becomes Thursday the 25th); any other stays as it is.
std::vector<RuleDate> FollowExceptionDates(const std::vector<RuleDate>& dates,
                                           std::string_view oldRule, RuleDate oldStart,
                                           std::string_view newRule, RuleDate newStart);
