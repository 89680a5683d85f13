#include "ui/repeat_rule.h"

#include <cstdio>
#include <string_view>
#include <vector>

namespace {

constexpr std::array<const char*, 7> kDays = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};

std::vector<std::string> Split(const std::string& text, char at) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == at) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    return parts;
}

int DayCode(std::string_view code) {
    for (int i = 0; i < 7; ++i)
        if (code == kDays[i]) return i;
    return -1;
}

// The week of the month the date falls in: 1 to 4, -1 for a date in the month's last seven days
// beyond the fourth week.
int WeekNumberOf(RuleDate date) {
    const int n = (date.day - 1) / 7 + 1;
    return n > 4 ? -1 : n;
}

}  // namespace

int WeekdayOf(RuleDate date) {
    // Zeller's rule, from Monday.
    int y = date.year, m = date.month;
    if (m < 3) {
        m += 12;
        --y;
    }
    const int h = (date.day + 13 * (m + 1) / 5 + y + y / 4 - y / 100 + y / 400) % 7;  // 0 Saturday
    return (h + 5) % 7;
}

std::optional<RepeatChoice> ChoiceOfRule(const std::string& rule, RuleDate start) {
    RepeatChoice choice;
    choice.monthDay = start.day;
    choice.weekday = WeekdayOf(start);
    choice.weekNumber = WeekNumberOf(start);
    if (rule.empty()) {
        choice.weekdays[static_cast<size_t>(choice.weekday)] = true;
        return choice;
    }
    const RuleReading reading = ReadRecurrenceRule(rule);
    if (reading.rule.empty()) return std::nullopt;
    bool anyDay = false;
    for (const std::string& part : Split(reading.rule, ';')) {
        const size_t eq = part.find('=');
        const std::string name = part.substr(0, eq), value = part.substr(eq + 1);
        if (name == "FREQ") {
            choice.frequency = value == "DAILY"     ? RepeatChoice::Frequency::Daily
                               : value == "WEEKLY"  ? RepeatChoice::Frequency::Weekly
                               : value == "MONTHLY" ? RepeatChoice::Frequency::Monthly
                                                    : RepeatChoice::Frequency::Yearly;
        } else if (name == "INTERVAL") {
            choice.interval = std::stoi(value);
        } else if (name == "COUNT") {
            choice.end = RepeatChoice::End::After;
            choice.count = std::stoi(value);
        } else if (name == "UNTIL" && value.size() >= 8) {
            choice.end = RepeatChoice::End::OnDate;
            choice.until = value.substr(0, 4) + "-" + value.substr(4, 2) + "-" + value.substr(6, 2);
        } else if (name == "BYMONTHDAY") {
            if (value.find(',') != std::string::npos || value[0] == '-') return std::nullopt;
            choice.monthDay = std::stoi(value);
        } else if (name == "BYDAY") {
            for (const std::string& day : Split(value, ',')) {
                const size_t letters = day.size() - 2;
                const int code = DayCode(std::string_view(day).substr(letters));
                if (code < 0) return std::nullopt;
                if (letters > 0) {
                    const int n = std::stoi(day.substr(0, letters));
                    if (value.find(',') != std::string::npos || (n != -1 && (n < 1 || n > 4)))
                        return std::nullopt;
                    choice.monthlyByWeekday = true;
                    choice.weekNumber = n;
                    choice.weekday = code;
                } else {
                    choice.weekdays[static_cast<size_t>(code)] = true;
                    anyDay = true;
                }
            }
        } else if (name != "WKST") {
            return std::nullopt;
        }
    }
    const bool weekly = choice.frequency == RepeatChoice::Frequency::Weekly;
    // Days without a number belong to weekly rules; a monthly one takes one numbered day.
    if (anyDay && !weekly) return std::nullopt;
    if (choice.monthlyByWeekday && choice.frequency != RepeatChoice::Frequency::Monthly)
        return std::nullopt;
    if (weekly && !anyDay) choice.weekdays[static_cast<size_t>(WeekdayOf(start))] = true;
    return choice;
}

std::string RuleOfChoice(const RepeatChoice& choice, std::string& reason) {
    using F = RepeatChoice::Frequency;
    if (choice.frequency == F::Never) return {};
    static constexpr const char* names[] = {"", "DAILY", "WEEKLY", "MONTHLY", "YEARLY"};
    std::string rule = std::string("FREQ=") + names[static_cast<int>(choice.frequency)];
    if (choice.interval < 1) {
        reason = "Every needs a number of at least 1";
        return {};
    }
    if (choice.interval > 1) rule += ";INTERVAL=" + std::to_string(choice.interval);
    if (choice.end == RepeatChoice::End::After) {
        if (choice.count < 1) {
            reason = "Ends after needs a number of at least 1";
            return {};
        }
        rule += ";COUNT=" + std::to_string(choice.count);
    } else if (choice.end == RepeatChoice::End::OnDate) {
        RuleDate until;
        if (!ReadRuleDate(choice.until, until)) {
            reason = "Ends on needs a date YYYY-MM-DD, not '" + choice.until + "'";
            return {};
        }
        char text[16];
        std::snprintf(text, sizeof text, "%04d%02d%02d", until.year, until.month, until.day);
        rule += std::string(";UNTIL=") + text;
    }
    if (choice.frequency == F::Weekly) {
        std::string days;
        for (size_t i = 0; i < 7; ++i)
            if (choice.weekdays[i]) days += (days.empty() ? "" : ",") + std::string(kDays[i]);
        if (days.empty()) {
            reason = "a weekly repeat needs at least one weekday";
            return {};
        }
        rule += ";BYDAY=" + days;
    } else if (choice.frequency == F::Monthly) {
        if (choice.monthlyByWeekday)
            rule += ";BYDAY=" + std::to_string(choice.weekNumber) +
                    kDays[static_cast<size_t>(choice.weekday)];
        else if (choice.monthDay < 1 || choice.monthDay > 31) {
            reason = "the day of the month is 1 to 31";
            return {};
        } else
            rule += ";BYMONTHDAY=" + std::to_string(choice.monthDay);
    }
    const RuleReading reading = ReadRecurrenceRule(rule);
    if (reading.rule.empty()) reason = reading.reason;
    return reading.rule;
}

bool FollowStart(RepeatChoice& choice, RuleDate oldStart, RuleDate newStart) {
    if (choice.monthDay == oldStart.day) choice.monthDay = newStart.day;
    if (choice.weekday == WeekdayOf(oldStart) && choice.weekNumber == WeekNumberOf(oldStart)) {
        choice.weekday = WeekdayOf(newStart);
        choice.weekNumber = WeekNumberOf(newStart);
    }
    if (WeekdayOf(oldStart) == WeekdayOf(newStart)) return false;
    for (size_t i = 0; i < 7; ++i)
        if (choice.weekdays[i] != (static_cast<int>(i) == WeekdayOf(oldStart))) return false;
    if (choice.frequency == RepeatChoice::Frequency::Weekly) return true;
    // Not shown: the day a weekly repeat would start with.
    MoveWeekday(choice, newStart);
    return false;
}

void MoveWeekday(RepeatChoice& choice, RuleDate newStart) {
    choice.weekdays = {};
    choice.weekdays[static_cast<size_t>(WeekdayOf(newStart))] = true;
}
