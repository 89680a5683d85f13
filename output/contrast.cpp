/*
 * Measures the contrast of two colours and searches for a replacement that reaches a wanted ratio.
 * Each channel is made linear and weighted into a luminance, and two luminances give the ratio.
 * The search blends the colour towards black and towards white in 255 steps and keeps the shorter
 * way.
 */
#include "output/contrast.h"

#include <algorithm>
#include <cmath>

namespace {

double Channel(unsigned value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(unsigned color) {
    return 0.2126 * Channel(color & 0xFF) + 0.7152 * Channel((color >> 8) & 0xFF) +
           0.0722 * Channel((color >> 16) & 0xFF);
}

// Step 0 gives color and step 255 gives target, exactly. Each channel is rounded by itself: 238
// towards 0 at step 51 is 190.4, so 190.
unsigned Mix(unsigned color, unsigned target, int step) {
    unsigned out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int from = static_cast<int>((color >> shift) & 0xFF);
        const int to = static_cast<int>((target >> shift) & 0xFF);
        const int mixed = static_cast<int>(std::lround(from + (to - from) * step / 255.0));
        out |= static_cast<unsigned>(mixed) << shift;
    }
    return out;
}

// The first of 255 steps from color to target that passes, or none.
std::optional<int> StepsTo(unsigned color, unsigned target, unsigned other, double minimum) {
    for (int step = 0; step <= 255; ++step)
        if (ContrastRatio(Mix(color, target, step), other) >= minimum) return step;
    return std::nullopt;
}

int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

}  // namespace

double ContrastRatio(unsigned first, unsigned second) {
    const double a = Luminance(first), b = Luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The small addend makes up for binary rounding: 4.35 * 100 comes out just below 435 and would be
// cut to 4.34.
double TruncatedRatio(double ratio) { return std::floor(ratio * 100.0 + 1e-9) / 100.0; }

unsigned PassingColorNear(unsigned color, unsigned other, double minimum) {
    color &= 0xFFFFFF;
    const std::optional<int> darker = StepsTo(color, 0x000000, other, minimum);
    const std::optional<int> lighter = StepsTo(color, 0xFFFFFF, other, minimum);
    // A tie goes to the darker colour. A colour that already passes gives 0 steps both ways and
    // comes back unchanged.
    if (darker && (!lighter || *darker <= *lighter)) return Mix(color, 0x000000, *darker);
    if (lighter) return Mix(color, 0xFFFFFF, *lighter);
    return ContrastRatio(0x000000, other) >= ContrastRatio(0xFFFFFF, other) ? 0x000000 : 0xFFFFFF;
}

std::optional<unsigned> ParseCssHexColor(std::u16string_view text) {
    if (text.empty() || text[0] != u'#' || (text.size() != 4 && text.size() != 7))
        return std::nullopt;
    const bool shortForm = text.size() == 4;
    unsigned color = 0;
    for (int channel = 0; channel < 3; ++channel) {
        int value = 0;
        if (shortForm) {
            const int digit = HexDigit(text[1 + channel]);
            if (digit < 0) return std::nullopt;
            // Times 17 repeats the digit: 3 gives 51, which is 0x33.
            value = digit * 17;
        } else {
            const int high = HexDigit(text[1 + 2 * channel]);
            const int low = HexDigit(text[2 + 2 * channel]);
            if (high < 0 || low < 0) return std::nullopt;
            value = high * 16 + low;
        }
        color |= static_cast<unsigned>(value) << (8 * channel);
    }
    return color;
}
