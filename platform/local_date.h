// The local clock's date, with an override for tests and reproducible runs. The calendar
// layer gives it its type (Today() in calendar/civil_date.h); here it is three numbers, as the
// platform sees no calendar.
#pragma once

#include <array>
#include <optional>

// Today's local year, month (1 to 12) and day. The environment variable
// DAYLOOM_TODAY=YYYY-MM-DD, or an override set below, takes the place of the clock. False when
// no date is had.
bool GetLocalDate(int& year, int& month, int& day);

// Fixes the date {year, month, day} for this process (tests); nullopt returns to the clock.
void SetLocalDateOverride(std::optional<std::array<int, 3>> date);
