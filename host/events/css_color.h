// Whether the browser takes a text as a CSS colour: FullCalendar hands an event's colour to the
// element's style, where a text that is none is ignored and the calendar's colour shows.
#pragma once

#include <string_view>

// #RGB, #RGBA, #RRGGBB, #RRGGBBAA, one of the named colours of CSS Color 4 (with transparent and
// currentcolor), or a colour function (rgb(), hsl(), hwb(), lab(), lch(), oklab(), oklch(),
// color()) with its parentheses closed; case is ignored, blanks around it too.
bool IsCssColor(std::string_view text);
