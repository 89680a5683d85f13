/*
 * Answers with the first source that has a date: the override, then DAYLOOM_TODAY, then the system
 * clock in local time.
 */
#include "platform/local_date.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

std::optional<std::array<int, 3>>& Override() {
    static std::optional<std::array<int, 3>> date;
    return date;
}

}  // namespace

void SetLocalDateOverride(std::optional<std::array<int, 3>> date) { Override() = date; }

bool GetLocalDate(int& year, int& month, int& day) {
    if (Override()) {
        year = (*Override())[0];
        month = (*Override())[1];
        day = (*Override())[2];
        return true;
    }
    if (const char* fixed = std::getenv("DAYLOOM_TODAY")) {
        int y, m, d;
        // Parsed into temporaries, so text that yields fewer than three numbers leaves the results
        // untouched and the clock decides.
        if (std::sscanf(fixed, "%d-%d-%d", &y, &m, &d) == 3) {
            year = y;
            month = m;
            day = d;
            return true;
        }
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || !localtime_r(&now, &local)) return false;
    // tm counts years from 1900 and months from 0.
    year = local.tm_year + 1900;
    month = local.tm_mon + 1;
    day = local.tm_mday;
    return true;
}
