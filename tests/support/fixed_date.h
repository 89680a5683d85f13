// Fixes today's date for the life of the object; declare it before the objects that read it.
#pragma once

#include "platform/local_date.h"

class FixedToday {
public:
    explicit FixedToday(LocalDate date = {2024, 3, 5}) { SetLocalDateOverride(date); }
    ~FixedToday() { SetLocalDateOverride(std::nullopt); }
    FixedToday(const FixedToday&) = delete;
    FixedToday& operator=(const FixedToday&) = delete;
};
