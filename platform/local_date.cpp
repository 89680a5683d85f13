/*
 * Takes today's date from the first source that yields one: the override, the environment
 * variable, then the system clock in local time.
 */
#include "platform/local_date.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

std::optional<LocalDate>& Override() {
    static std::optional<LocalDate> date;
    return date;
}

}  // namespace

void SetLocalDateOverride(std::optional<LocalDate> date) { Override() = date; }

bool GetLocalDate(LocalDate& date) {
    if (Override()) {
        date = *Override();
        return true;
    }
    if (const char* fixed = std::getenv("DAYLOOM_TODAY")) {
        LocalDate d;
        if (std::sscanf(fixed, "%d-%d-%d", &d.year, &d.month, &d.day) == 3) {
            date = d;
            return true;
        }
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || !localtime_r(&now, &local)) return false;
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 mean January 2024.
    date = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    return true;
}
