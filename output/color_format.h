// The two text forms of a colour value 0x00BBGGRR written into pages; the top byte is ignored.
#pragma once

#include "platform/cstring.h"

// "#RRGGBB" with upper-case digits: 0xD88837 gives "#3788D8".
CString FormatHexColor(unsigned color);

// "rgba(R,G,B,A)" with A = alpha / 255 (single precision) to two decimals and a full stop,
// whatever the process locale: 0x28DCFF with alpha 38 gives "rgba(255,220,40,0.15)".
CString FormatRgbaColor(unsigned color, int alpha);
