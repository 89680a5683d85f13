#include "output/contrast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

// A channel's share of the light, for each of its 256 values: a search for a passing colour
// asks for thousands, and a report of many colours for millions.
const std::array<double, 256>& Channels() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> values{};
        for (unsigned value = 0; value < 256; ++value) {
            const double c = value / 255.0;
            values[value] = c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return values;
    }();
    return table;
}

double Channel(unsigned value) { return Channels()[value & 0xFF]; }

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

// The first of 255 steps from color to target that passes, or none. Along the steps the
// colour's luminance only falls (towards black) or only rises (towards white), so the ratio
// with other only falls until the colour reaches other's luminance and only rises after it:
// a step before that point passes only if the first does, and after it the first that passes
// is found by halving.
std::optional<int> StepsTo(unsigned color, unsigned target, unsigned other, double minimum) {
    const auto passes = [&](int step) {
        return ContrastRatio(Mix(color, target, step), other) >= minimum;
    };
    if (passes(0)) return 0;
    const double far = Luminance(other);
    const bool darker = target == 0x000000;
    const auto beyond = [&](int step) {
        const double luminance = Luminance(Mix(color, target, step));
        return darker ? luminance <= far : luminance >= far;
    };
    // The first step at or beyond other's luminance.
    int low = 0, high = 256;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (beyond(middle)) high = middle;
        else low = middle + 1;
    }
    if (low > 255 || !passes(255)) return std::nullopt;
    for (high = 255; low < high;) {
        const int middle = (low + high) / 2;
        if (passes(middle)) high = middle;
        else low = middle + 1;
    }
    return low;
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
