// The colour picker's size and the places it paints: plain arithmetic from the system's edge
// and thumb sizes, so the rules can be tested without a display.
#pragma once

#include "platform/rect.h"

struct PickerMetrics {
    int edgeX;        // SM_CXEDGE
    int edgeY;        // SM_CYEDGE
    int hThumbWidth;  // SM_CXHTHUMB
    int vThumbHeight;  // SM_CYVTHUMB
};

struct PickerSize {
    int width;
    int height;
    CRect arrowRect;  // client coordinates
};

// The arrow's size s is the largest of 5 edge widths, the thumb width, 5 edge heights and the
// thumb height; the picker is s + 2 edge heights high whatever it was, and keeps its width
// unless that is below 2 (s + edge width).
PickerSize SizePicker(int currentWidth, const PickerMetrics& metrics);

// The colour swatch and the focus rectangle inside the item rectangle, left of an arrow
// arrowWidth pixels wide.
CRect PickerSwatchRect(const CRect& item, int arrowWidth);
CRect PickerFocusRect(const CRect& item, int arrowWidth);
