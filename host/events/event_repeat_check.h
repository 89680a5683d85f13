// A repeating event's rule as the page will draw it: what the events command refuses and
// what the report says. The page (output/event_repeat.h) takes the same start forms.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calendar/repeat_rule.h"
#include "host/events/event_text.h"

// The first start the rule repeats from: startdate YYYY-MM-DD and starttime HH:MM, HH:MM:SS
// or none; nullopt for anything else.
std::optional<RuleStart> RuleStartOf(const EventText& event);

struct RepeatCheck {
    // Empty when the page draws the repeats; else why it shows the event once.
    std::string problem;
    std::string words;  // the rule in words, when it reads
};

// Checks event.rrule (stored or as typed) from the event's start.
RepeatCheck CheckRepeat(const EventText& event);

// The exception dates (as stored) that are no occurrence of the rule.
std::vector<std::string> ExceptionsOffRule(const EventText& event);

// How many occurrences start in the month of `month`.
size_t OccurrencesInMonth(const EventText& event, CivilDate month);

// True when an occurrence starts on `from` or within a hundred years after it.
bool OccursFrom(const EventText& event, CivilDate from);

// Why the event's exception dates are no list of dates (YYYY-MM-DD separated by ","), empty
// when they are one or there are none: a rule typed one field too far is called one.
std::string ExceptionDatesProblem(const EventText& event);
