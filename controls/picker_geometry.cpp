/*
 * Computes the picker's size, arrow square and inner rectangles.
 */
#include "controls/picker_geometry.h"

#include <algorithm>

PickerSize SizePicker(int currentWidth, const PickerMetrics& m) {
    int s = std::max({5 * m.edgeX, m.hThumbWidth, 5 * m.edgeY, m.vThumbHeight});
    // With edges of 2 and thumbs of 17, s is 17: width 30 grows to 38, height is 21, and the arrow
    // spans x 19 to 36.
    int width = std::max(currentWidth, 2 * (s + m.edgeX));
    int height = s + 2 * m.edgeY;
    return {width, height, {width - s - m.edgeX, m.edgeY, width - m.edgeX, height - m.edgeY}};
}

CRect PickerSwatchRect(const CRect& item, int arrowWidth) {
    return {item.left + 3, item.top + 3, item.right - 4 - arrowWidth, item.bottom - 3};
}

CRect PickerFocusRect(const CRect& item, int arrowWidth) {
    return {item.left + 4, item.top + 4, item.right - 4 - arrowWidth, item.bottom - 3};
}
