// The Event editor's Repeat group as plain data: what its controls show, made from a stored
// rule and made into one, and what a new start date does to it. No window here.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "calendar/repeat_rule.h"

struct RepeatChoice {
    enum class Frequency { Never, Daily, Weekly, Monthly, Yearly };
    enum class End { Never, After, OnDate };

    Frequency frequency = Frequency::Never;
    int interval = 1;
    std::array<bool, 7> weekdays{};  // Monday first
    bool monthlyByWeekday = false;   // monthly: on the Nth weekday, else on day monthDay
    int monthDay = 1;
    int weekNumber = 1;  // 1 to 4, or -1 for the last
    int weekday = 0;     // Monday 0
    End end = End::Never;
    int count = 10;
    std::string until;  // YYYY-MM-DD
};

// The group's choice for a stored rule, the start filling in what the rule leaves to it (the
// weekday of a weekly rule, the day of a monthly one). nullopt for a rule the group cannot
// show (BYSETPOS, BYMONTH, several month days...): the editor then keeps it as it is.
std::optional<RepeatChoice> ChoiceOfRule(const std::string& rule, CivilDate start);

// The rule of a choice, as stored ("" for Never); reason says why there is none (an end date
// that is no date, a weekly rule without a day).
std::string RuleOfChoice(const RepeatChoice& choice, std::string& reason);

// The start the group's days come from while an event has none yet (a Monday): the first
// start typed replaces it, as FollowStart does, without a question.
inline constexpr CivilDate kNoStartYet{2000, 1, 3};

// What a new start date does to the choice: every day it took from the old start (the weekday
// ticked, the day of the month, the Nth weekday), whether its frequency shows it or not, follows
// the new one. A weekly rule on the old start's weekday alone is for the designer to decide:
// true when it is (the editor asks), and MoveWeekday does the change.
bool FollowStart(RepeatChoice& choice, CivilDate oldStart, CivilDate newStart);
void MoveWeekday(RepeatChoice& choice, CivilDate newStart);

// Monday 0 .. Sunday 6, the index of the date's weekday in RepeatChoice::weekdays.
int WeekdayIndex(CivilDate date);
