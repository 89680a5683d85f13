#include "output/font_size.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/support/text_assertions.h"

namespace {

// Every bound of the table, and a size just above it that takes the next row.
TEST(FontSizeToPixels, EachSizeTakesTheSmallestRowNotBelowIt) {
    struct Row {
        int points;
        const char16_t* pixels;
    };
    const Row rows[] = {
        {6, u"8"},     {7, u"9.3"},   {8, u"11"},    {9, u"12"},    {10, u"13"},   {11, u"15"},
        {12, u"16"},   {13, u"17"},   {14, u"19"},   {15, u"20"},   {16, u"21"},   {18, u"24"},
        {20, u"27"},   {22, u"29"},   {24, u"32"},   {26, u"35"},   {28, u"37"},   {32, u"43"},
        {36, u"48"},   {40, u"53"},   {48, u"64"},   {56, u"75"},   {64, u"85"},   {72, u"96"},
        {80, u"107"},  {88, u"117"},  {96, u"128"},  {104, u"139"}, {112, u"149"}, {120, u"160"},
        {128, u"171"}, {136, u"181"}, {144, u"192"}, {152, u"203"}, {160, u"213"},
    };
    int previous = 5;
    for (const Row& row : rows) {
        EXPECT_U16_EQ(row.pixels, FontSizeToPixels(row.points)) << row.points;
        EXPECT_U16_EQ(row.pixels, FontSizeToPixels(previous + 1)) << previous + 1;
        previous = row.points;
    }
}

TEST(FontSizeToPixels, SizesOutsideTheTable) {
    struct Case {
        int points;
        const char16_t* pixels;
    };
    const Case cases[] = {
        {0, u"8"},   {-5, u"8"},   {INT_MIN, u"8"}, {1, u"8"},
        {17, u"24"}, {161, u"12"}, {1000, u"12"},   {INT_MAX, u"12"},
    };
    for (const Case& c : cases) EXPECT_U16_EQ(c.pixels, FontSizeToPixels(c.points)) << c.points;
}

}  // namespace
