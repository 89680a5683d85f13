// What a repeating event's exception dates do when its start moves: they are days the series
// would have met, so each one moves with the series.
#pragma once

#include <string_view>
#include <vector>

#include "calendar/repeat_rule.h"

// The exception dates of a series that started on oldStart under oldRule and now starts on
// newStart under newRule: a date the new series meets stays; one that was the k-th occurrence
// of the old series becomes the k-th of the new one (Tuesday the 23rd, the third of a weekly
// series moved from Tuesday to Thursday, becomes Thursday the 25th); any other stays as it is.
std::vector<CivilDate> FollowExceptionDates(const std::vector<CivilDate>& dates,
                                            std::string_view oldRule, CivilDate oldStart,
                                            std::string_view newRule, CivilDate newStart);
