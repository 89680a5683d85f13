/*
 * Checks the arithmetic that turns dialog units into pixels: a multiply-and-divide with rounding,
 * base units taken from the measured width of the alphabet, and the mapping of single coordinates.
 */
#include "platform/dialog_units.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(MulDiv, RoundsToNearestHalvesAwayFromZero) {
    // The sign of the result follows from all three arguments, and halves move away from zero on
    // either side. A result that does not fit an int and a zero divisor both give -1.
    const struct {
        int a, b, c, expected;
        const char* why;
    } cases[] = {
        {10, 3, 4, 8, "7.5 rounds up"},
        {-10, 3, 4, -8, "-7.5 rounds away from zero"},
        {10, -3, 4, -8, ""},
        {10, 3, -4, -8, ""},
        {-10, -3, -4, -8, "two negatives and a negative divisor"},
        {9, 3, 4, 7, "6.75"},
        {11, 3, 4, 8, "8.25"},
        {7, 1, 3, 2, "2.33"},
        {8, 1, 3, 3, "2.67"},
        {0, 5, 7, 0, ""},
        {100000, 100000, 100000, 100000, "the product needs 64 bits"},
        {INT_MAX, 2, 2, INT_MAX, ""},
        {INT_MIN, 1, 1, INT_MIN, ""},
        {INT_MAX, 2, 1, -1, "too large for an int"},
        {5, 5, 0, -1, "division by zero"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, MulDiv(c.a, c.b, c.c)) << c.a << "*" << c.b << "/" << c.c << " " << c.why;
}

TEST(DialogUnits, BaseUnitsUseTheHostsIntegerAverage) {
    // Liberation Sans 8 pt: 323 pixels for the 52 letters, 13 high: 6.7, which the host rounds to 6.
    DialogBaseUnits units = BaseUnitsFromTextWidth(323, 13);
    // Integer steps: 323 / 26 is 12, and (12 + 1) / 2 is 6.
    EXPECT_EQ(6, units.x);
    EXPECT_EQ(13, units.y);
    EXPECT_EQ(7, BaseUnitsFromTextWidth(364, 15).x) << "(364 / 26 + 1) / 2";
}

TEST(DialogUnits, MapsEachCoordinateByItself) {
    // Horizontal units are quarters of the base width and vertical ones eighths of the height, so
    // 12 down is 12 * 13 / 8 = 19.5, hence 20.
    DialogBaseUnits units{6, 13};
    // 4 x 8 units are one character cell.
    EXPECT_EQ(6, ToPixelsX(4, units));
    EXPECT_EQ(13, ToPixelsY(8, units));
    EXPECT_EQ(20, ToPixelsY(12, units)) << "19.5 rounds up";
    EXPECT_EQ(11, ToPixelsY(7, units)) << "11.375";
    EXPECT_EQ(428, ToPixelsX(285, units)) << "427.5";
    EXPECT_EQ(-3, ToPixelsX(-2, units));
}

}  // namespace
