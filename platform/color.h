// Colour values as the host platform lays them out: 0x00BBGGRR, red in the low byte.
#pragma once

using COLORREF = unsigned;

// No explicit colour: the default applies. Never produced by a colour table.
inline constexpr COLORREF COLOR_DEFAULT = 0xFF000000;

constexpr COLORREF RGB(unsigned red, unsigned green, unsigned blue) {
    return (red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16;
}
constexpr unsigned GetRValue(COLORREF color) { return color & 0xFF; }
constexpr unsigned GetGValue(COLORREF color) { return color >> 8 & 0xFF; }
constexpr unsigned GetBValue(COLORREF color) { return color >> 16 & 0xFF; }
