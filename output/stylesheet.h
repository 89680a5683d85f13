// The calendar's style rules: FullCalendar's theme properties, the font, the colours and the
// toolbar title of the element "$ID$", and square toolbar buttons when rounded corners are off.
#pragma once

#include "platform/cstring.h"

class CSitewrightExtension;

// The rules for the settings the calendar holds now; fontSize is that of the breakpoint last
// loaded. The font family is escaped for its CSS string.
CString Stylesheet(const CSitewrightExtension& calendar);

// The rules of one breakpoint: none, since fontSize reaches the page through Stylesheet.
CString BreakpointStylesheet();
