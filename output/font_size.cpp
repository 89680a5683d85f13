/*
 * Converts point sizes to stylesheet pixel text. One ordered table drives both the conversion and
 * the list of sizes on offer, so a new row reaches both.
 */
#include "output/font_size.h"

#include <array>
#include <iterator>

namespace {

struct SizeRow {
    int points;  // sizes up to this bound take the row
    const char16_t* pixels;
};

// The sizes the font size lists offer, in increasing order.
constexpr SizeRow kSizes[] = {
    {6, u"8"},     {7, u"9.3"},   {8, u"11"},    {9, u"12"},    {10, u"13"},   {11, u"15"},
    {12, u"16"},   {13, u"17"},   {14, u"19"},   {15, u"20"},   {16, u"21"},   {18, u"24"},
    {20, u"27"},   {22, u"29"},   {24, u"32"},   {26, u"35"},   {28, u"37"},   {32, u"43"},
    {36, u"48"},   {40, u"53"},   {48, u"64"},   {56, u"75"},   {64, u"85"},   {72, u"96"},
    {80, u"107"},  {88, u"117"},  {96, u"128"},  {104, u"139"}, {112, u"149"}, {120, u"160"},
    {128, u"171"}, {136, u"181"}, {144, u"192"}, {152, u"203"}, {160, u"213"},
};

}  // namespace

std::span<const int> OfferedFontSizes() {
    // Built on the first call and kept until the program ends, so the returned span stays valid.
    static const auto sizes = [] {
        std::array<int, std::size(kSizes)> points{};
        for (size_t i = 0; i < points.size(); ++i) points[i] = kSizes[i].points;
        return points;
    }();
    return sizes;
}

CString FontSizeToPixels(int points) {
    // The first row whose bound reaches points wins, so the rows must stay in increasing order: 17
    // passes 16 and stops at 18.
    for (const SizeRow& row : kSizes)
        if (points <= row.points) return CString(row.pixels);
    return CString(u"12");
}
