// The allow-lists of repeat rules of the server pages and of the feed reader, printed from the
// rule grammar (calendar/repeat_rule.h): the PHP that dayloom_repeat and the JavaScript that
// the feed reader match each part of a rule with, so a rule shows the same read on the server
// or in the browser as when the page is generated.
#pragma once

#include <string>

// Two PHP statements, each line indented as in dayloom_repeat: $day, the weekday codes'
// pattern, and $values, the pattern of each drawn part by its name (a part whose values depend
// on the frequency chooses by $parts['FREQ'], and is null for a frequency it is not drawn
// for); the reasons of its rows stand above it as comments.
std::u16string RuleAllowListPhp();

// The same as two JavaScript statements: `day`, and `values`, each part's pattern as a string
// for RegExp (or null) chosen by parts.FREQ.
std::u16string RuleAllowListJs();
