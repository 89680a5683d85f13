/*
 * Converts between a rule's text and RepeatChoice, and adapts a choice to a new start date. Both
 * conversions go through ReadRecurrenceRule: ChoiceOfRule to take a stored rule apart,
 * RuleOfChoice to confirm the text it has built. FollowStart relies on the days ChoiceOfRule took
 * from the start, recognising them by comparison with the old start, as no flag records where a
 * day came from.
 */
#include "ui/repeat_rule.h"

#include <cstdio>
#include <string_view>
#include <vector>

namespace {

// The week of the month the date falls in: 1 to 4, -1 for a date in the month's last seven days
// beyond the fourth week.
int WeekNumberOf(CivilDate date) {
    // Day 14 gives 13 / 7 + 1 = 2; days 29 to 31 give 5, which becomes -1.
    const int n = (date.day - 1) / 7 + 1;
    return n > 4 ? -1 : n;
}

}  // namespace

int WeekdayIndex(CivilDate date) { return static_cast<int>(WeekdayOf(date)); }

std::optional<RepeatChoice> ChoiceOfRule(const std::string& rule, CivilDate start) {
    RepeatChoice choice;
    choice.monthDay = start.day;
    choice.weekday = WeekdayIndex(start);
    choice.weekNumber = WeekNumberOf(start);
    if (rule.empty()) {
        // The frequency stays Never, but the tick is ready for a switch to weekly.
        choice.weekdays[static_cast<size_t>(choice.weekday)] = true;
        return choice;
    }
    const RuleReading reading = ReadRecurrenceRule(rule);
    const std::optional<RuleValues> read = ReadRuleValues(reading.rule);
    if (reading.rule.empty() || !read) return std::nullopt;
    const RuleValues& values = *read;
    // What the group has no controls for is kept as it is.
    if (!values.byMonth.empty() || !values.bySetPos.empty() || values.byMonthDay.size() > 1)
        return std::nullopt;
    using F = RepeatChoice::Frequency;
    // Indexed by the parsed frequency, which has no Never, so the order must match that enum.
    static constexpr F kFrequencies[] = {F::Daily, F::Weekly, F::Monthly, F::Yearly};
    choice.frequency = kFrequencies[static_cast<size_t>(values.frequency)];
    choice.interval = values.interval;
    if (values.count > 0) {
        choice.end = RepeatChoice::End::After;
        choice.count = values.count;
    } else if (values.until) {
        choice.end = RepeatChoice::End::OnDate;
        choice.until = FormatIsoDate(*values.until);
    }
    if (!values.byMonthDay.empty()) {
        // A day counted from the month's end, such as BYMONTHDAY=-1, has no control.
        if (values.byMonthDay[0] < 0) return std::nullopt;
        choice.monthDay = values.byMonthDay[0];
    }
    bool anyDay = false;
    for (const RuleValues::Day& day : values.byDay) {
        // 2TU has position 2 and sets the second Tuesday; a plain TU has position 0 and ticks a
        // box. 5MO is refused, as the week list ends at the fourth and the last.
        if (day.position != 0) {
            if (values.byDay.size() > 1 ||
                (day.position != -1 && (day.position < 1 || day.position > 4)))
                return std::nullopt;
            choice.monthlyByWeekday = true;
            choice.weekNumber = day.position;
            choice.weekday = static_cast<int>(day.weekday);
        } else {
            choice.weekdays[static_cast<size_t>(day.weekday)] = true;
            anyDay = true;
        }
    }
    const bool weekly = choice.frequency == F::Weekly;
    // Days without a number belong to weekly rules; a monthly one takes one numbered day.
    if (anyDay && !weekly) return std::nullopt;
    if (choice.monthlyByWeekday && choice.frequency != F::Monthly) return std::nullopt;
    // A weekly rule that names no day repeats on the start's weekday, so that box is ticked;
    // written back, the rule names the day.
    if (weekly && !anyDay) choice.weekdays[static_cast<size_t>(WeekdayIndex(start))] = true;
    return choice;
}

// Never returns empty text and leaves reason untouched, which is how RepeatGroup::Read tells it
// from a failure. Every second week on Monday and Wednesday, ten times, builds
// FREQ=WEEKLY;INTERVAL=2;COUNT=10;BYDAY=MO,WE.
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
        CivilDate until;
        if (!ReadIsoDate(choice.until, until)) {
            reason = "Ends on needs a date YYYY-MM-DD, not '" + choice.until + "'";
            return {};
        }
        char text[16];
        // The rule's date has no dashes: 2024-06-30 becomes UNTIL=20240630.
        std::snprintf(text, sizeof text, "%04d%02d%02d", until.year, until.month, until.day);
        rule += std::string(";UNTIL=") + text;
    }
    if (choice.frequency == F::Weekly) {
        std::string days;
        for (size_t i = 0; i < 7; ++i)
            if (choice.weekdays[i]) days += (days.empty() ? "" : ",") + std::string(kRuleWeekdays[i]);
        if (days.empty()) {
            reason = "a weekly repeat needs at least one weekday";
            return {};
        }
        rule += ";BYDAY=" + days;
    } else if (choice.frequency == F::Monthly) {
        if (choice.monthlyByWeekday)
            rule += ";BYDAY=" + std::to_string(choice.weekNumber) +
                    kRuleWeekdays[static_cast<size_t>(choice.weekday)];
        else if (choice.monthDay < 1 || choice.monthDay > 31) {
            // Checked only when the month day is in use, so a bad number in the disabled field
            // does no harm.
            reason = "the day of the month is 1 to 31";
            return {};
        } else
            rule += ";BYMONTHDAY=" + std::to_string(choice.monthDay);
    }
    // The reader has the last word: its form of the rule is what gets returned, or its reason when
    // it refuses.
    const RuleReading reading = ReadRecurrenceRule(rule);
    if (reading.rule.empty()) reason = reading.reason;
    return reading.rule;
}

// From 2024-05-14 to 2024-05-30, month day 14 becomes 30 and the second Tuesday becomes the last
// Thursday.
bool FollowStart(RepeatChoice& choice, CivilDate oldStart, CivilDate newStart) {
    if (choice.monthDay == oldStart.day) choice.monthDay = newStart.day;
    // Number and weekday must both match; otherwise the pair was picked by hand and stays whole.
    if (choice.weekday == WeekdayIndex(oldStart) && choice.weekNumber == WeekNumberOf(oldStart)) {
        choice.weekday = WeekdayIndex(newStart);
        choice.weekNumber = WeekNumberOf(newStart);
    }
    // A move by whole weeks leaves the ticks right, so there is nothing to ask.
    if (WeekdayIndex(oldStart) == WeekdayIndex(newStart)) return false;
    // Anything but a single tick on the old weekday is the designer's own selection and is left
    // alone.
    for (size_t i = 0; i < 7; ++i)
        if (choice.weekdays[i] != (static_cast<int>(i) == WeekdayIndex(oldStart))) return false;
    if (choice.frequency == RepeatChoice::Frequency::Weekly) return true;
    // Not shown: the day a weekly repeat would start with.
    MoveWeekday(choice, newStart);
    return false;
}

// Clears the other ticks too, so call it only when the old start's weekday was the sole one.
void MoveWeekday(RepeatChoice& choice, CivilDate newStart) {
    choice.weekdays = {};
    choice.weekdays[static_cast<size_t>(WeekdayIndex(newStart))] = true;
}
