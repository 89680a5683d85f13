// Fixes today's date for the life of the object, for the library in this process and for the
// programs a test runs (DAYLOOM_TODAY); declare it before the objects that read it.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <optional>
#include <string>

#include "calendar/civil_date.h"
#include "platform/local_date.h"

class FixedToday {
public:
    explicit FixedToday(CivilDate date = {2024, 3, 5}) {
        SetLocalDateOverride(std::array{date.year, date.month, date.day});
        if (const char* previous = getenv("DAYLOOM_TODAY")) previous_ = previous;
        char text[32];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
        setenv("DAYLOOM_TODAY", text, 1);
    }
    ~FixedToday() {
        SetLocalDateOverride(std::nullopt);
        if (previous_)
            setenv("DAYLOOM_TODAY", previous_->c_str(), 1);
        else
            unsetenv("DAYLOOM_TODAY");
    }
    FixedToday(const FixedToday&) = delete;
    FixedToday& operator=(const FixedToday&) = delete;

private:
    std::optional<std::string> previous_;
};
