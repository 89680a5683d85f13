/*
 * Writes a packed colour value as CSS text. Red sits in the lowest byte and blue in the third, so
 * the bytes appear in the text in the reverse of their order in the number.
 */
#include "output/color_format.h"

#include <charconv>

namespace {

unsigned Red(unsigned color) { return color & 0xFF; }
unsigned Green(unsigned color) { return (color >> 8) & 0xFF; }
unsigned Blue(unsigned color) { return (color >> 16) & 0xFF; }

}  // namespace

CString FormatHexColor(unsigned color) {
    CString text;
    text.Format(u"#%02X%02X%02X", Red(color), Green(color), Blue(color));
    return text;
}

CString FormatRgbaColor(unsigned color, int alpha) {
    // to_chars rounds as printf's "%0.2f" does, but never reads the locale's decimal point.
    float share = static_cast<float>(alpha) / 255.0f;
    char digits[64];
    auto result = std::to_chars(digits, digits + sizeof digits, static_cast<double>(share),
                                std::chars_format::fixed, 2);
    CString text;
    text.Format(u"rgba(%d,%d,%d,", Red(color), Green(color), Blue(color));
    // to_chars writes no terminating zero, so the copy must stop at result.ptr.
    for (const char* p = digits; p != result.ptr; ++p) text += static_cast<char16_t>(*p);
    text += u')';
    return text;
}
