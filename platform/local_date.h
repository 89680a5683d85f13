// The local calendar date, with an override for tests and reproducible runs.
#pragma once

#include <optional>

struct LocalDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

// Today's local date. The environment variable DAYLOOM_TODAY=YYYY-MM-DD, or an
// override set below, takes the place of the clock. False when no date is had.
bool GetLocalDate(LocalDate& date);

// Fixes the date for this process (tests); nullopt returns to the clock.
void SetLocalDateOverride(std::optional<LocalDate> date);
