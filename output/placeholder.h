// The calendar's placeholder in the host's page editor: a frame in the border colour around
// the display name in the text colour, in the default user-interface font.
#pragma once

#include "platform/rect.h"

class CDC;
class CSitewrightExtension;

// Draws into rect on dc; nothing without a dc. Depends on the rectangle alone, so moving the
// calendar needs nothing of its own.
void DrawPlaceholder(const CSitewrightExtension& calendar, CDC* dc, const CRect& rect);

// 100 x 100 pixels. Inline, so asking needs no drawing.
inline void PlaceholderMinimumSize(int& width, int& height) {
    width = 100;
    height = 100;
}
