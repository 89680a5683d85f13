// System metrics and colours under the host platform's names, from the toolkit. Where the
// toolkit has no answer (GTK knows no edge widths or thumb sizes) the host platform's
// standard values stand in, scaled to the screen's pixels per inch. Needs a running GUI.
#pragma once

#include "platform/color.h"

inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CYHSCROLL = 3;
inline constexpr int SM_CYVTHUMB = 9;
inline constexpr int SM_CXHTHUMB = 10;
inline constexpr int SM_CXEDGE = 45;
inline constexpr int SM_CYEDGE = 46;

// The metric in pixels; 0 for one not listed above.
int GetSystemMetrics(int index);

// The screen's logical pixels per inch, horizontally (LOGPIXELSX).
int GetScreenPixelsPerInch();

inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;

// The colour as 0x00BBGGRR; black for one not listed above.
COLORREF GetSysColor(int index);
