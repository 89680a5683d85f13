// Font sizes in points as the pixel values written into stylesheets.
#pragma once

#include "platform/cstring.h"

// The pixel text of the smallest listed size not below points: 7 gives "9.3", 17 gives "24",
// anything up to 6 (zero and negatives too) "8"; above 160, "12".
CString FontSizeToPixels(int points);
