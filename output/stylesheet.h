// The calendar's style rules: FullCalendar's theme properties, the font, the colours and the
// toolbar title of the element "$ID$", and square toolbar buttons when rounded corners are off.
#pragma once

#include "platform/cstring.h"

class CSitewrightExtension;

// The rules for the settings the calendar holds now; fontSize is that of the breakpoint last
// loaded. The font family is escaped for its CSS string.
CString Stylesheet(const CSitewrightExtension& calendar);

// The toolbar title's style as the rules draw it. titleFontStyle reads as two bits, italic (1)
// and bold (2); beyond 3 only bold remains, so any value from 2 up is bold.
struct TitleStyle {
    bool italic;
    bool bold;
};
TitleStyle ReadTitleStyle(int titleFontStyle);
// That rule in words, for a titleFontStyle none of its choices: "the title is drawn bold".
CString TitleStyleEffect(int titleFontStyle);

// The rules of one breakpoint: none, since fontSize reaches the page through Stylesheet.
CString BreakpointStylesheet();
