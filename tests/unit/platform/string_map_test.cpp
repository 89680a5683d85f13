/*
 * Fixes the walking order, replacement, removal and hash of CMapStringToString. The order matters
 * because it follows from the hash, the bucket count and where a new entry is linked in, so a
 * change to any of these shows up in the tests.
 */
#include "platform/string_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Walk(const CMapStringToString& map) {
    std::vector<std::string> entries;
    CString key, value;
    // GetNextAssoc fills key and value and also moves pos on; a null position ends the walk, and
    // an empty map starts with one.
    for (POSITION pos = map.GetStartPosition(); pos;) {
        map.GetNextAssoc(pos, key, value);
        entries.push_back(key.ToUtf8() + "=" + value.ToUtf8());
    }
    return entries;
}

// One-unit keys hash to their unit: "3" (51) is bucket 0, "4" bucket 1, "a" (97) bucket 12,
// and "A" (65), "0" (48) and "R" (82) share bucket 14. "-1" hashes to 45 * 33 + 49 = 1534,
// bucket 4; "10" to 1665, bucket 16.
TEST(CMapStringToString, WalksBucketsInOrderNewestFirstWithinOne) {
    CMapStringToString map;
    for (const char16_t* key : {u"A", u"10", u"3", u"0", u"a", u"-1", u"R", u"4"}) map[key] = key;
    EXPECT_EQ(
        (std::vector<std::string>{"3=3", "4=4", "-1=-1", "a=a", "R=R", "0=0", "A=A", "10=10"}),
        Walk(map));
    EXPECT_EQ(8, map.GetCount());
}

TEST(CMapStringToString, ReplacingKeepsThePlaceRemovingClosesTheGap) {
    CMapStringToString map;
    map.SetAt(u"A", u"1");
    map.SetAt(u"0", u"2");
    map.SetAt(u"R", u"3");
    // The three keys share bucket 14, so "0" sits between the newer "R" and the older "A". Setting
    // it again changes the value in place; removing and reinserting it would move it to the front.
    map.SetAt(u"0", u"changed");
    EXPECT_EQ((std::vector<std::string>{"R=3", "0=changed", "A=1"}), Walk(map));
    EXPECT_TRUE(map.RemoveKey(u"0"));
    EXPECT_FALSE(map.RemoveKey(u"0"));
    EXPECT_EQ((std::vector<std::string>{"R=3", "A=1"}), Walk(map));
    CString value;
    EXPECT_TRUE(map.Lookup(u"A", value));
    EXPECT_EQ(u"1", value);
    EXPECT_FALSE(map.Lookup(u"a", value)) << "keys heed case";
    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(nullptr, map.GetStartPosition());
}

TEST(CMapStringToString, HashIsTimes33PlusUnitWrapping) {
    EXPECT_EQ(0u, CMapStringToString::HashKey(u""));
    EXPECT_EQ(1534u, CMapStringToString::HashKey(u"-1"));
    // Long keys wrap at 32 bits: 33^7 * 'z' alone exceeds 2^32.
    uint32_t h = 0;
    // Unsigned 32-bit arithmetic wraps modulo 2^32, so this loop gives the expected value without
    // a literal. A wider type in HashKey would give a different result.
    for (int i = 0; i < 8; ++i) h = h * 33u + u'z';
    EXPECT_EQ(h, CMapStringToString::HashKey(u"zzzzzzzz"));
}

}  // namespace
