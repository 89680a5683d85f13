// Font sizes in points as the pixel values written into stylesheets.
#pragma once

#include <span>

#include "platform/cstring.h"

// The sizes in points that the Style page's font size lists offer, in increasing order.
std::span<const int> OfferedFontSizes();

// The pixel text of the smallest offered size not below points, at 96 pixels to the inch:
// 7 gives "9.3", 17 gives "24"; anything up to 6 (zero and negatives too) "8"; above the
// largest offered size, 160, "12".
CString FontSizeToPixels(int points);
