/*
 * Checks the arithmetic that sizes a picker box and places its arrow, swatch and focus rectangle.
 */
#include "controls/picker_geometry.h"

#include <gtest/gtest.h>

namespace {

// The arrow is a square whose side is the largest of several metrics. With {4, 3, 10, 12} that is
// 5 * 4 = 20, so the height is 20 + 2 * 3 = 26 and the arrow spans 76 to 96, one edge short of
// 100.
TEST(SizePicker, HeightFromTheArrowWidthKeptUnlessTooNarrow) {
    const struct {
        PickerMetrics metrics;
        int width;
        PickerSize expected;
        const char* why;
    } cases[] = {
        {{2, 2, 17, 17}, 128, {128, 21, {109, 2, 126, 19}}, "the host's metrics at 96 ppi"},
        {{2, 2, 17, 17}, 20, {38, 21, {19, 2, 36, 19}}, "never below 2 (s + e)"},
        {{2, 2, 17, 17}, 38, {38, 21, {19, 2, 36, 19}}, "exactly the minimum"},
        {{4, 3, 10, 12}, 100, {100, 26, {76, 3, 96, 23}}, "five edge widths are the largest"},
        {{2, 5, 10, 12}, 100, {100, 35, {73, 5, 98, 30}}, "five edge heights are the largest"},
        {{1, 1, 6, 21}, 100, {100, 23, {78, 1, 99, 22}}, "the thumb height is the largest"},
    };
    for (const auto& c : cases) {
        PickerSize size = SizePicker(c.width, c.metrics);
        EXPECT_EQ(c.expected.width, size.width) << c.why;
        EXPECT_EQ(c.expected.height, size.height) << c.why;
        EXPECT_EQ(c.expected.arrowRect, size.arrowRect) << c.why;
    }
}

TEST(SizePicker, SwatchAndFocusLeaveTheArrowAlone) {
    CRect item{0, 0, 128, 21};
    EXPECT_EQ((CRect{3, 3, 107, 18}), PickerSwatchRect(item, 17));
    EXPECT_EQ((CRect{4, 4, 107, 18}), PickerFocusRect(item, 17));
    // The same box moved by 10 and 20: the swatch moves with it, keeping its distance from the
    // item's corner.
    EXPECT_EQ((CRect{13, 23, 117, 38}), PickerSwatchRect({10, 20, 138, 41}, 17));
}

}  // namespace
