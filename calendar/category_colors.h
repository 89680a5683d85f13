// The colours a calendar gives the categories of its events (its setting categoryColors):
// NAME=COLOUR entries separated by "|", each colour a CSS colour (calendar/css_color.h), as
// "Home=#D83737|Away=#3788D8". The page colours each category's events with its colour, in
// place of their own, and its legend shows it; the report checks the text's contrast on it.
//
//     for (const CategoryColor& entry : ReadCategoryColors(u"Home=#D83737").colors) ...
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct CategoryColor {
    std::u16string name;   // without blanks around it
    std::u16string color;  // as typed, without blanks around it
};

struct CategoryColors {
    std::vector<CategoryColor> colors;  // in the order typed; a name given twice keeps its first
    // One line per entry that is left out, naming it: no "=", an empty name, a colour the
    // browser would not take, a name given before.
    std::vector<std::string> problems;
};

// The entries of setting; an empty one (as "||") is no entry. The last "=" of an entry ends its
// name, so a name may hold "=" but no "|".
CategoryColors ReadCategoryColors(std::u16string_view setting);
