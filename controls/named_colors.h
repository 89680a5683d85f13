// The colour popup's table: 140 named colours, one per grid cell, in row-major order (cell i
// sits in row i / 14, column i mod 14). Two differ from the like-named web colours so that no
// value occurs twice: "Fuchsia" is #FE00FE (beside "Magenta" #FF00FF) and "Aqua" #00FEFE
// (beside "Cyan" #00FFFF).
#pragma once

#include "platform/color.h"

struct NamedColor {
    COLORREF color;  // 0x00BBGGRR
    const char16_t* name;
};

inline constexpr int kNamedColorCount = 140;

extern const NamedColor namedColors[kNamedColorCount];
