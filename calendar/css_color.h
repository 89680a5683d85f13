// What the visitor's browser makes of a text given as a CSS colour. FullCalendar hands an
// event's colour to the element's style, where a text that is no colour is ignored and the
// calendar's colour shows; the report, swhost's events command, the contrast check and the
// General page all ask this one reader.
//
// Taken, as the browser takes them: the hex forms (#RGB, #RGBA, #RRGGBB, #RRGGBBAA); the named
// colours, transparent, currentcolor, the system colours (Canvas, ButtonText, ...) and the
// CSS-wide keywords (inherit, ...); the colour functions rgb(), rgba(), hsl(), hsla(), hwb(),
// lab(), lch(), oklab(), oklch() and color(), each with its own argument rules (the comma form
// with three values of one kind and an optional alpha, or the blank-separated form with
// "none" and "/ alpha"; numbers, percentages and angles where the function takes them); case
// is ignored, and so are blanks and comments around the colour and between its arguments.
// Left to the browser (taken, not checked here): a colour function whose arguments use var(),
// a math function such as calc(), or the relative form ("rgb(from red r g b)"), and
// color-mix() and light-dark().
//
//     ReadCssColor(" #111111").rgb == 0x111111
//     ReadCssColor("rgb(1,2)").reading == CssColorReading::Refused
#pragma once

#include <optional>
#include <string_view>

enum class CssColorReading { Refused, Taken, LeftToBrowser };

struct CssColor {
    CssColorReading reading = CssColorReading::Refused;
    // The colour as 0x00BBGGRR (red in the low byte, as the settings hold colours) when it is
    // an opaque sRGB colour: a hex form, a named colour, rgb(), hsl() or hwb() with an alpha of
    // 1. None for colours with transparency (what lies beneath shows), colours that depend on
    // the visitor (system colours, currentcolor) and the other colour spaces.
    std::optional<unsigned> rgb;
};

// text is UTF-8; anything outside ASCII is no part of a colour.
CssColor ReadCssColor(std::string_view text);

// Whether the browser takes text as a colour (Taken or LeftToBrowser).
inline bool IsCssColor(std::string_view text) {
    return ReadCssColor(text).reading != CssColorReading::Refused;
}

// The value of a named colour of CSS (lower case, "rebeccapurple"), 0x00BBGGRR; none for any
// other word, transparent and currentcolor included.
std::optional<unsigned> NamedCssColor(std::string_view name);
