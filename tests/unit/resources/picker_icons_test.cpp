/*
 * Reads the page picker's icon resources as raw icon files and checks the sizes and colour depth
 * in their directories. Each length is asserted before the bytes it covers are read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "platform/resources.h"
#include "resources/dialog_list.h"

namespace {

// Joins two bytes, low byte first, as icon files store them. There is no bounds check, so the
// caller must ensure that at + 1 lies inside the data.
uint16_t Word(std::span<const unsigned char> data, size_t at) {
    return static_cast<uint16_t>(data[at] | data[at + 1] << 8);
}

// Each of the page picker's icons holds an image of 16, 24 and 32 pixels in 32-bit colour.
TEST(PickerIcons, EachIconHoldsThreeSizesInThirtyTwoBitColour) {
    for (int id : {IDI_PICKER_SITE, IDI_PICKER_PAGE, IDI_PICKER_FOLDER}) {
        SCOPED_TRACE(id);
        bool found = false;
        std::span<const unsigned char> data =
            FindResourceData(RT_ICON, MakeIntResource(id), &found);
        ASSERT_TRUE(found);
        ASSERT_GE(data.size(), 6u);
        EXPECT_EQ(0, Word(data, 0));
        EXPECT_EQ(1, Word(data, 2)) << "an icon file";
        const int count = Word(data, 4);
        // A 6-byte header is followed by 16 bytes per image: three images need 54 bytes, and the
        // second entry starts at offset 22.
        ASSERT_GE(data.size(), 6u + 16u * count);
        std::set<int> sides;
        for (int i = 0; i < count; ++i) {
            const size_t entry = 6 + 16 * static_cast<size_t>(i);
            EXPECT_EQ(data[entry], data[entry + 1]) << "square";
            EXPECT_EQ(32, Word(data, entry + 6)) << "bits per pixel";
            sides.insert(data[entry]);
        }
        EXPECT_EQ((std::set<int>{16, 24, 32}), sides);
    }
}

}  // namespace
