// Suggestions for a mistyped name: the known names nearest to it. One owner for every place
// that refuses a name with the nearest ones: swhost set, the report and the property sheet.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The names nearest to `typed` by edit distance (letters inserted, removed, changed or two
// swapped; case ignored): those at the least distance found, at most three, in the given
// order. Names further than a third of their length (at least 2) are no suggestion; a name
// that differs only in case is always one.
std::vector<std::string> NearestNames(std::string_view typed,
                                      const std::vector<std::string>& names);

// " (did you mean 'a'?)", " (did you mean 'a' or 'b'?)", " (did you mean 'a', 'b' or 'c'?)",
// or "" without suggestions.
std::string DidYouMean(const std::vector<std::string>& suggestions);

// Why typed is none of names, the names a setting must hold one of (the time zones): "'Europe/
// Berln' is none of the 418 names the system knows (did you mean 'Europe/Berlin'?)"; or, when
// there are none to know (namesMissing says why), "'Europe/Berln' is not checked, as ...".
std::string UnknownNameText(std::string_view typed, const std::vector<std::string>& names,
                            std::string_view namesMissing);
