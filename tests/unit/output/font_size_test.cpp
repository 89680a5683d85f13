#include "output/font_size.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include "tests/support/text_assertions.h"

namespace {

// A size in points at 96 pixels to the inch (4/3 pixel a point), as a browser lays it out:
// whole pixels, with one decimal below ten pixels.
std::string PixelsAt96Dpi(int points) {
    const double pixels = points * 96.0 / 72.0;
    char text[16];
    if (pixels < 10 && std::round(pixels) != pixels)
        std::snprintf(text, sizeof text, "%.1f", pixels);
    else
        std::snprintf(text, sizeof text, "%.0f", pixels);
    return text;
}

TEST(FontSizeToPixels, OfferedSizesBecomeTheirPixelsAtNinetySixDpi) {
    std::span<const int> offered = OfferedFontSizes();
    ASSERT_EQ(35u, offered.size());
    EXPECT_EQ(6, offered.front());
    EXPECT_EQ(160, offered.back());
    int previous = INT_MIN;
    for (int points : offered) {
        EXPECT_LT(previous, points) << "the sizes increase";
        EXPECT_EQ(PixelsAt96Dpi(points), ToUtf8(FontSizeToPixels(points).view())) << points;
        previous = points;
    }
}

// A size the lists do not offer takes the next larger one.
TEST(FontSizeToPixels, OtherSizesTakeTheNextOfferedSize) {
    std::span<const int> offered = OfferedFontSizes();
    for (size_t i = 1; i < offered.size(); ++i)
        for (int points = offered[i - 1] + 1; points < offered[i]; ++points)
            EXPECT_U16_EQ(FontSizeToPixels(offered[i]), FontSizeToPixels(points)) << points;

    struct Case {
        int points;
        const char16_t* pixels;
    };
    const Case outside[] = {
        {5, u"8"},    {0, u"8"},     {-5, u"8"},       {INT_MIN, u"8"},  // up to 6: the smallest
        {161, u"12"}, {1000, u"12"}, {INT_MAX, u"12"},                   // beyond the list
    };
    for (const Case& c : outside) EXPECT_U16_EQ(c.pixels, FontSizeToPixels(c.points)) << c.points;
}

}  // namespace
