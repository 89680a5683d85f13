// The server pages' allow-list of repeat rules, printed from the rule grammar
// (calendar/repeat_rule.h): the PHP that dayloom_repeat matches each part of a rule with, so
// a rule shows the same read on the server as when the page is generated.
#pragma once

#include <string>

// Two PHP statements, each line indented as in dayloom_repeat: $day, the weekday codes'
// pattern, and $values, the pattern of each drawn part by its name (a part whose values depend
// on the frequency chooses by $parts['FREQ']); a drawn row's reason stands above it as a comment.
std::u16string RuleAllowListPhp();
