/*
 * Decides from the text alone whether it has the form of a CSS colour. The text is trimmed and
 * lowercased once, then tried as a hex colour, as a named colour and as a colour function, in that
 * order.
 */
#include "host/events/css_color.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// CSS Color 4's named colours, in order.
constexpr std::string_view kNamed[] = {
    "aliceblue", "antiquewhite", "aqua", "aquamarine", "azure", "beige", "bisque", "black",
    "blanchedalmond", "blue", "blueviolet", "brown", "burlywood", "cadetblue", "chartreuse",
    "chocolate", "coral", "cornflowerblue", "cornsilk", "crimson", "currentcolor", "cyan",
    "darkblue", "darkcyan", "darkgoldenrod", "darkgray", "darkgreen", "darkgrey", "darkkhaki",
    "darkmagenta", "darkolivegreen", "darkorange", "darkorchid", "darkred", "darksalmon",
    "darkseagreen", "darkslateblue", "darkslategray", "darkslategrey", "darkturquoise",
    "darkviolet", "deeppink", "deepskyblue", "dimgray", "dimgrey", "dodgerblue", "firebrick",
    "floralwhite", "forestgreen", "fuchsia", "gainsboro", "ghostwhite", "gold", "goldenrod",
    "gray", "green", "greenyellow", "grey", "honeydew", "hotpink", "indianred", "indigo", "ivory",
    "khaki", "lavender", "lavenderblush", "lawngreen", "lemonchiffon", "lightblue", "lightcoral",
    "lightcyan", "lightgoldenrodyellow", "lightgray", "lightgreen", "lightgrey", "lightpink",
    "lightsalmon", "lightseagreen", "lightskyblue", "lightslategray", "lightslategrey",
    "lightsteelblue", "lightyellow", "lime", "limegreen", "linen", "magenta", "maroon",
    "mediumaquamarine", "mediumblue", "mediumorchid", "mediumpurple", "mediumseagreen",
    "mediumslateblue", "mediumspringgreen", "mediumturquoise", "mediumvioletred", "midnightblue",
    "mintcream", "mistyrose", "moccasin", "navajowhite", "navy", "oldlace", "olive", "olivedrab",
    "orange", "orangered", "orchid", "palegoldenrod", "palegreen", "paleturquoise",
    "palevioletred", "papayawhip", "peachpuff", "peru", "pink", "plum", "powderblue", "purple",
    "rebeccapurple", "red", "rosybrown", "royalblue", "saddlebrown", "salmon", "sandybrown",
    "seagreen", "seashell", "sienna", "silver", "skyblue", "slateblue", "slategray", "slategrey",
    "snow", "springgreen", "steelblue", "tan", "teal", "thistle", "tomato", "transparent",
    "turquoise", "violet", "wheat", "white", "whitesmoke", "yellow", "yellowgreen"};

// The opening parenthesis is part of the prefix, so "rgb(" does not match "rgba(1, 2, 3)" and a
// text can match one entry at most.
constexpr std::string_view kFunctions[] = {"rgb(",  "rgba(", "hsl(",   "hsla(",  "hwb(",
                                           "lab(",  "lch(",  "oklab(", "oklch(", "color("};

}  // namespace

bool IsCssColor(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n\f");
    // A text that is empty or all blanks ends here, which also makes lower[0] below valid.
    if (first == std::string_view::npos) return false;
    text = text.substr(first, text.find_last_not_of(" \t\r\n\f") - first + 1);
    std::string lower(text);
    // tolower needs a value in the range of unsigned char; a plain char may be negative for bytes
    // beyond ASCII.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower[0] == '#') {
        // The length decides the form: three or six digits without alpha, four or eight with it.
        // Five or seven are refused even when all are hex.
        const size_t digits = lower.size() - 1;
        return (digits == 3 || digits == 4 || digits == 6 || digits == 8) &&
               std::all_of(lower.begin() + 1, lower.end(),
                           [](unsigned char c) { return std::isxdigit(c) != 0; });
    }
    // Binary search needs kNamed in ascending order and in lowercase; a name added out of order
    // could be missed, or hide others.
    if (std::binary_search(std::begin(kNamed), std::end(kNamed), std::string_view(lower)))
        return true;
    for (std::string_view function : kFunctions) {
        if (!lower.starts_with(function) || lower.back() != ')') continue;
        // Cuts off the prefix and the closing parenthesis: "rgb(1, 2, 3)" leaves "1, 2, 3". The
        // length cannot go below zero, because the prefix ends in "(" and the text in ")", so they
        // are different characters.
        const std::string_view inside =
            std::string_view(lower).substr(function.size(), lower.size() - function.size() - 1);
        // The arguments are not parsed: they must hold more than blanks and none of the listed
        // characters, which rules out nested functions such as calc().
        return !inside.empty() && inside.find_first_of("();{}") == std::string_view::npos &&
               inside.find_first_not_of(" \t") != std::string_view::npos;
    }
    return false;
}
