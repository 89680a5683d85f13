/*
 * Stores string lists and string maps through CArchive and checks the exact bytes, the order of
 * entries and what loading does to existing contents. Stored collects what a callback writes, and
 * Loaded runs a callback over given bytes; the same Serialize call serves both directions. Loading
 * replaces a list but merges into a map, and input that ends early raises endOfFile.
 */
#include <gtest/gtest.h>

#include "platform/archive.h"
#include "platform/string_array.h"
#include "platform/string_map.h"
#include "tests/support/archive_bytes.h"
#include "tests/support/text_assertions.h"

namespace {

// Reads the count and the pairs directly instead of loading a map, which would arrange the keys in
// its own buckets and lose the stored order.
std::vector<std::string> KeysInStoredOrder(const Bytes& bytes) {
    std::vector<std::string> keys;
    Loaded(bytes, [&](CArchive& ar) {
        uint64_t count = ar.ReadCount();
        for (uint64_t i = 0; i < count; ++i) {
            CString key, value;
            ar >> key >> value;
            keys.push_back(key.ToUtf8());
        }
    });
    return keys;
}

TEST(ArchiveList, StoresTheCountThenEveryElement) {
    CStringArray list;
    EXPECT_EQ("00 00", Hex(Stored([&](CArchive& ar) { list.Serialize(ar); })));
    list.Add(u"a");
    list.Add(u"");
    // The count 2 comes first in two bytes. Each element then has the tag FF FE FF, a length and
    // its UTF-16 units, so the empty one still takes four bytes.
    EXPECT_EQ("02 00 FF FE FF 01 61 00 FF FE FF 00",
              Hex(Stored([&](CArchive& ar) { list.Serialize(ar); })));
}

TEST(ArchiveList, LoadingReplacesTheWholeList) {
    CStringArray list;
    for (const char16_t* old : {u"x", u"y", u"z"}) list.Add(old);
    // One element in the single-byte form: length 3, then "abc".
    Loaded(FromHex("01 00 03 61 62 63"), [&](CArchive& ar) { list.Serialize(ar); });
    ASSERT_EQ(1, list.GetSize());
    EXPECT_U16_EQ(u"abc", list[0]);
}

TEST(ArchiveList, EndingEarlyKeepsTheOldList) {
    const char* cases[] = {
        "03 00 01 61 01",           // third element missing, second cut
        "FF FF FF FF FF 7F 01 61",  // 0x7FFFFFFF elements promised, two bytes left
    };
    for (const char* bytes : cases) {
        CStringArray list;
        list.Add(u"old");
        EXPECT_ARCHIVE_THROWS(Loaded(FromHex(bytes), [&](CArchive& ar) { list.Serialize(ar); }),
                              endOfFile);
        // Elements read before the end, such as the "a" of the first case, must not appear in the
        // list.
        ASSERT_EQ(1, list.GetSize()) << bytes;
        EXPECT_U16_EQ(u"old", list[0]);
    }
}

TEST(ArchiveMap, StoresEntriesInTheHostsBucketOrder) {
    // Buckets (h = h * 33 + unit, modulo 17): "3" 0, "-1" 4, "1" and "abcdefgh" 15 (the
    // latter's hash wraps at 2^32), "2" and "10" 16. A later key goes to its chain's front.
    CMapStringToString map;
    // "1" comes after "abcdefgh" and "10" after "2", so each goes in front of the other in its
    // bucket. Walking buckets 0, 4, 15 and 16 gives 3, -1, 1, abcdefgh, 10, 2.
    for (const char16_t* key : {u"2", u"-1", u"abcdefgh", u"1", u"10", u"3"}) map.SetAt(key, u"v");
    map.SetAt(u"2", u"replaced");  // a new value keeps the entry's place
    Bytes bytes = Stored([&](CArchive& ar) { map.Serialize(ar); });
    EXPECT_EQ((std::vector<std::string>{"3", "-1", "1", "abcdefgh", "10", "2"}),
              KeysInStoredOrder(bytes));
    // Six entries after seven SetAt calls, since the second "2" replaced a value.
    EXPECT_EQ("06 00", Hex(Bytes(bytes.begin(), bytes.begin() + 2)));
}

TEST(ArchiveMap, OneEntryIsExactlyTheseBytes) {
    CMapStringToString map;
    map.SetAt(u"-1", u"10");
    EXPECT_EQ("01 00 FF FE FF 02 2D 00 31 00 FF FE FF 02 31 00 30 00",
              Hex(Stored([&](CArchive& ar) { map.Serialize(ar); })));
}

TEST(ArchiveMap, LoadingSetsEachStoredEntryAndKeepsTheOthers) {
    CMapStringToString map;
    map.SetAt(u"-1", u"10");
    map.SetAt(u"1", u"12");
    CMapStringToString stored;
    stored.SetAt(u"1", u"14");
    stored.SetAt(u"2", u"16");
    Bytes bytes = Stored([&](CArchive& ar) { stored.Serialize(ar); });
    Loaded(bytes, [&](CArchive& ar) { map.Serialize(ar); });
    // Two entries and two stored ones share the key "1", which leaves three.
    EXPECT_EQ(3, map.GetCount());
    CString value;
    // && checks the value after the lookup has succeeded, so a value from an earlier lookup cannot
    // pass for this one.
    EXPECT_TRUE(map.Lookup(u"-1", value) && value == u"10");
    EXPECT_TRUE(map.Lookup(u"1", value) && value == u"14");
    EXPECT_TRUE(map.Lookup(u"2", value) && value == u"16");
}

TEST(ArchiveMap, AHugeCountEndsWithEndOfFile) {
    CMapStringToString map;
    // FF FF and FF FF FF FF are escapes to the 64-bit form, so the next eight bytes are the count,
    // 0x61017FFFFFFFFFFF. The remaining 01 62 is a key "b" with no value, so no entry is set.
    EXPECT_ARCHIVE_THROWS(Loaded(FromHex("FF FF FF FF FF FF FF FF FF FF FF 7F 01 61 01 62"),
                                 [&](CArchive& ar) { map.Serialize(ar); }),
                          endOfFile);
    EXPECT_TRUE(map.IsEmpty());
}

}  // namespace
