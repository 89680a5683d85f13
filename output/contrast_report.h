// The pairs of colours a calendar's page draws text with, and what the report says of each:
// below 3:1 a warning (hard to read for anyone), below 4.5:1 (what WCAG 2.1 AA asks of text) a
// note; both name a nearby colour that reads at 4.5:1 or more.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/cstring.h"

class CSitewrightExtension;

struct ContrastPair {
    CString subject;  // "textColor on backgroundColor"
    unsigned text = 0;
    unsigned background = 0;
    // The setting a suggestion changes: the colour that belongs to this pair alone.
    CString changed;
    bool changesText = false;  // whether that is the text colour or the background
};

// The colours of a calendar that text is drawn with, as the Style page holds them too.
struct ContrastColors {
    unsigned textColor, backgroundColor, titleColor, buttonTextColor, buttonBackgroundColor,
        buttonHoverColor, eventTextColor, eventBackgroundColor;
};
ContrastColors ContrastColorsOf(const CSitewrightExtension& calendar);

// Text, title, button text on the button and on its hover colour (which the active view's
// button wears too), and event text on the calendar's event colour, in that order.
std::vector<ContrastPair> CalendarContrastPairs(const ContrastColors& colors);
inline std::vector<ContrastPair> CalendarContrastPairs(const CSitewrightExtension& calendar) {
    return CalendarContrastPairs(ContrastColorsOf(calendar));
}

// eventTextColor on an event's own colour (the text the event holds, as the browser reads it:
// calendar/css_color.h), the event named by eventName; nullopt when the colour gives no opaque
// RGB value (empty, no colour, transparent, another colour space) or is the calendar's event
// colour (that pair is among the calendar's).
std::optional<ContrastPair> EventContrastPair(const CSitewrightExtension& calendar,
                                              std::u16string_view color, const CString& eventName);

enum class ContrastLevel { Fine, Note, Warning };

// The RGB value of an event's own colour that EventContrastPair would pair, without the
// pair's words.
std::optional<unsigned> EventColorRgb(const CSitewrightExtension& calendar,
                                      std::u16string_view color);

struct ContrastFinding {
    ContrastLevel level = ContrastLevel::Fine;
    double ratio = 0;  // cut to two decimals
    CString text;      // empty when Fine: "#EEEEEE on #FFFFFF is 1.15:1, below 3:1: ..."
};

ContrastFinding CheckContrast(const ContrastPair& pair);

// The level CheckContrast gives the pair, without its words or a colour that passes.
ContrastLevel ContrastLevelOf(const ContrastPair& pair);
// The same for text on background (0x00BBGGRR each).
ContrastLevel ContrastLevelOf(unsigned text, unsigned background);
