// Dialog units: the layout unit of dialog templates, a quarter of the dialog font's average
// character width horizontally and an eighth of its height vertically.
#pragma once

// a * b / c with a 64-bit intermediate product, rounded to the nearest integer, halves away
// from zero. -1 when c is 0 or the result does not fit an int, as the host platform's MulDiv.
int MulDiv(int a, int b, int c);

// The dialog font's average character width and height in pixels.
struct DialogBaseUnits {
    int x = 0;
    int y = 0;
};

// Base units from the pixel width of "A".."Z" followed by "a".."z" in the dialog font and
// the font's height, computed as the host platform does (integer arithmetic).
DialogBaseUnits BaseUnitsFromTextWidth(int alphabetWidth, int fontHeight);

// The letters whose width gives the average character width.
inline constexpr const char* kBaseUnitsAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Dialog units to pixels; x and widths horizontally, y and heights vertically. A template's
// x, y, width and height are each mapped by itself, so a rectangle's right edge is
// ToPixelsX(x) + ToPixelsX(width).
inline int ToPixelsX(int units, DialogBaseUnits base) { return MulDiv(units, base.x, 4); }
inline int ToPixelsY(int units, DialogBaseUnits base) { return MulDiv(units, base.y, 8); }
