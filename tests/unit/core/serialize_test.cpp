/*
 * Fixes the byte layout of a serialized extension object and what loading does with records that
 * are complete, cut or damaged. The tests turn an object into bytes with StoreRecord, load bytes
 * into a newly built object, and compare either the hex of the bytes or the members reached
 * through the settings table. A new object has defaults and one map entry of its own; loading
 * replaces the other items but adds to the map, so the map is checked apart from the rest. The
 * helpers rely on the table's rows standing in the order of the record's items.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "core/extension.h"
#include "core/mapped_settings.h"
#include "core/settings_table.h"
#include "platform/archive.h"
#include "tests/support/archive_bytes.h"
#include "tests/support/fixed_date.h"
#include "tests/support/text_assertions.h"

namespace {

// Gives every setting a value of its own, unlike its default and any other setting's.
void MakeDistinct(CSitewrightExtension& calendar) {
    // Counted from 1 and built into each value, so no two rows of a kind can match: row 3 gets
    // 1003, 0x00ABCD03 or a text with "value 3". An accessor that gives null is passed over; the
    // list and the map are filled after the loop.
    int index = 0;
    for (const Setting& setting : SettingsTable()) {
        ++index;
        if (int* number = setting.Number(calendar)) *number = 1000 + index;
        if (unsigned* color = setting.Color(calendar))
            *color = 0x00ABCD00u + static_cast<unsigned>(index);
        if (CString* text = setting.Text(calendar)) text->Format(u"value %d \u00E9\u20AC", index);
    }
    calendar.events.RemoveAll();
    calendar.events.Add(u"Stored|2024-05-01|09:00:00|||#ff0000|https://example.org/");
    // An empty line is an item too and must survive storing and loading.
    calendar.events.Add(u"");
    // Drops the new object's "-1" entry, so a "-1" found after loading can only come from the
    // object loaded into.
    calendar.breakpointData.RemoveAll();
    calendar.breakpointData.SetAt(u"2", u"14");
    calendar.breakpointData.SetAt(u"0", u"9");
}

// The entries of a map, in iteration order.
std::vector<std::pair<CString, CString>> Entries(const CMapStringToString& map) {
    // Makes two maps comparable with ==. The order counts: the same pairs met in another order
    // compare unequal.
    std::vector<std::pair<CString, CString>> entries;
    CString key, value;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        map.GetNextAssoc(pos, key, value);
        entries.emplace_back(key, value);
    }
    return entries;
}

// Visits the same row in both objects, so that both members are at hand with their real types. The
// compiler builds the inner lambda for every pair of member types, including pairs that cannot be
// compared, so the branch for unequal types is needed to compile even though one row has the same
// type in both objects.
bool SameValue(const Setting& setting, const CSitewrightExtension& a,
               const CSitewrightExtension& b) {
    return setting.Visit(a, [&](const auto& member) {
        return setting.Visit(b, [&](const auto& other) {
            using T = std::decay_t<decltype(member)>;
            if constexpr (!std::is_same_v<T, std::decay_t<decltype(other)>>)
                return false;
            else if constexpr (std::is_same_v<T, CMapStringToString>)
                return Entries(member) == Entries(other);
            else
                return member == other;
        });
    });
}

// Which of the record's items before the list and the map (items 2 to 49) of `calendar`
// equal those of `source`, in record order. The settings stored in the map are no items.
std::vector<bool> ItemsEqual(const CSitewrightExtension& calendar,
                             const CSitewrightExtension& source) {
    std::vector<bool> equal;
    // The record's own items; the settings kept in the map come with it, at the end.
    for (const Setting& setting : SettingsTable())
        if (setting.kind != SettingKind::List && setting.kind != SettingKind::Map &&
            setting.storage == SettingStorage::Record)
            equal.push_back(SameValue(setting, calendar, source));
    return equal;
}

// Takes a position in the result of ItemsEqual. It is also the row in the table, because the rows
// ItemsEqual leaves out (list, map and mapped settings) come after those it keeps. A list row
// placed earlier would make the failure messages name the wrong setting.
std::string ItemName(size_t index) { return SettingsTable()[index].name; }

Bytes StoreRecord(CSitewrightExtension& calendar) {
    return Stored([&](CArchive& ar) { calendar.Serialize(ar); });
}

Bytes MapBytes(CMapStringToString& map) {
    return Stored([&](CArchive& ar) { map.Serialize(ar); });
}

class Record : public testing::Test {
protected:
    FixedToday today;  // 5 March 2024
};

TEST_F(Record, OfANewObjectStartsAndEndsAsTheHostExpects) {
    CSitewrightExtension calendar;
    Bytes bytes = StoreRecord(calendar);
    // 100, objectId 0, dataSource 5, empty localFilePath, ";" as csvSeparator.
    const Bytes start =
        FromHex("64 00 00 00 00 00 00 00 05 00 00 00 FF FE FF 00 FF FE FF 01 3B 00");
    // The start is 22 bytes and the end 18, so this one check keeps both slices below inside the
    // record. It must be an ASSERT, since going on with a shorter record would read outside the
    // vector.
    ASSERT_GT(bytes.size(), start.size());
    EXPECT_EQ(Hex(start), Hex(Bytes(bytes.begin(), bytes.begin() + start.size())));
    // The map closes the record: a two-byte count of 1, then the key "-1" and the value "10", each
    // with the prefix FF FE FF, a length of 2 and two UTF-16 units.
    const Bytes end = FromHex("01 00 FF FE FF 02 2D 00 31 00 FF FE FF 02 31 00 30 00");
    EXPECT_EQ(Hex(end), Hex(Bytes(bytes.end() - end.size(), bytes.end())));
}

// A record assembled byte by byte from the host library's published layout, not through
// CArchive: every item has a value of its own, so a swapped item shows.
class HostRecord {
public:
    // Lowest byte first: 100 becomes 64 00 00 00. Each method returns the record itself, so the
    // order of the chained calls is the order of the items.
    HostRecord& Int(uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
        return *this;
    }
    // The UTF-16 form with a one-byte length.
    HostRecord& Text(std::u16string_view text) {
        // The length counts UTF-16 units, not bytes, and must stay below 255, because a length
        // byte of FF announces a longer length field.
        bytes.insert(bytes.end(), {0xFF, 0xFE, 0xFF, static_cast<uint8_t>(text.size())});
        for (char16_t unit : text) {
            bytes.push_back(static_cast<uint8_t>(unit));
            bytes.push_back(static_cast<uint8_t>(unit >> 8));
        }
        return *this;
    }
    // The two-byte number ahead of the list's strings or the map's pairs. For the map it counts
    // pairs, so Count(1) is followed by two texts.
    HostRecord& Count(uint16_t count) {
        bytes.push_back(static_cast<uint8_t>(count));
        bytes.push_back(static_cast<uint8_t>(count >> 8));
        return *this;
    }
    Bytes bytes;
};

TEST_F(Record, WrittenByTheHostLoadsItemByItemAndStoresBackIdentically) {
    HostRecord host;
    host.Int(100).Int(7).Int(2);
    host.Text(u"events.csv").Text(u",").Text(u"db").Text(u"pw").Text(u"host").Text(u"tbl");
    host.Text(u"user").Text(u"online.json");
    host.Int(12).Text(u"Verdana").Text(u"de");
    host.Text(u"Monat").Text(u"Liste").Text(u"heute").Text(u"Woche").Text(u"Tag");
    host.Int(0x010101).Int(3).Int(18).Int(5).Int(6).Int(1).Int(0);
    host.Text(u"Termine").Text(u"spare").Text(u"id > 3");
    host.Int(0).Int(1).Int(1);
    // Thirteen colours, from 0x020202 to 0x0E0E0E, for items 33 to 45.
    for (uint32_t colour = 0x020202; colour <= 0x0E0E0E; colour += 0x010101) host.Int(colour);
    host.Text(u"listWeek").Text(u"prev,next").Text(u"2024-05-01").Text(u"slotMinTime: '08:00'");
    host.Count(2).Text(u"A|2024-05-02").Text(u"B|2024-05-03|09:00:00");
    // Uses the key a new object already has, so loading overwrites that entry. Any other key would
    // leave two entries, and the bytes stored at the end would no longer equal these.
    host.Count(1).Text(u"-1").Text(u"12");

    CSitewrightExtension calendar;
    EXPECT_EQ(0u, Loaded(host.bytes, [&](CArchive& ar) { calendar.Serialize(ar); }));
    EXPECT_EQ(7, calendar.objectId);
    EXPECT_EQ(MySqlOnline, calendar.dataSource);
    EXPECT_U16_EQ(u"events.csv", calendar.localFilePath);
    EXPECT_U16_EQ(u",", calendar.csvSeparator);
    EXPECT_U16_EQ(u"db", calendar.mysqlDatabase);
    EXPECT_U16_EQ(u"pw", calendar.mysqlPassword);
    EXPECT_U16_EQ(u"host", calendar.mysqlHost);
    EXPECT_U16_EQ(u"tbl", calendar.mysqlTable);
    EXPECT_U16_EQ(u"user", calendar.mysqlUser);
    EXPECT_U16_EQ(u"online.json", calendar.onlineFilePath);
    EXPECT_EQ(12, calendar.fontSize);
    EXPECT_U16_EQ(u"Verdana", calendar.fontFamily);
    EXPECT_U16_EQ(u"de", calendar.language);
    EXPECT_U16_EQ(u"Monat", calendar.buttonTextMonth);
    EXPECT_U16_EQ(u"Liste", calendar.buttonTextList);
    EXPECT_U16_EQ(u"heute", calendar.buttonTextToday);
    EXPECT_U16_EQ(u"Woche", calendar.buttonTextWeek);
    EXPECT_U16_EQ(u"Tag", calendar.buttonTextDay);
    EXPECT_EQ(0x010101u, calendar.reservedColor1);
    EXPECT_EQ(3, calendar.titleFontStyle);
    EXPECT_EQ(18, calendar.titleFontSize);
    EXPECT_EQ(5, calendar.reservedInt1);
    EXPECT_EQ(6, calendar.reservedInt2);
    EXPECT_EQ(1, calendar.clipOverflow);
    EXPECT_EQ(0, calendar.roundedButtons);
    EXPECT_U16_EQ(u"Termine", calendar.accessTable);
    EXPECT_U16_EQ(u"spare", calendar.buttonTextSubscribe);
    EXPECT_U16_EQ(u"id > 3", calendar.mysqlFilter);
    EXPECT_EQ(0, calendar.fullWidth);
    EXPECT_EQ(1, calendar.naturalHeight);
    EXPECT_EQ(1, calendar.weekStart);
    const unsigned colours[] = {
        calendar.backgroundColor,  calendar.titleColor,           calendar.reservedColor2,
        calendar.reservedColor3,   calendar.buttonTextColor,      calendar.buttonBackgroundColor,
        calendar.buttonHoverColor, calendar.eventBackgroundColor, calendar.borderColor,
        calendar.eventTextColor,   calendar.reservedColor4,       calendar.todayBackgroundColor,
        calendar.textColor,
    };
    // Index 0 expects 0x020202 for item 33 and index 12 expects 0x0E0E0E for item 45, so the array
    // above must keep the order of the record.
    for (unsigned i = 0; i < std::size(colours); ++i)
        EXPECT_EQ(0x020202u + 0x010101u * i, colours[i]) << "colour item " << 33 + i;
    EXPECT_U16_EQ(u"listWeek", calendar.views);
    EXPECT_U16_EQ(u"prev,next", calendar.navigation);
    EXPECT_U16_EQ(u"2024-05-01", calendar.initialDate);
    EXPECT_U16_EQ(u"slotMinTime: '08:00'", calendar.extraOptions);
    ASSERT_EQ(2, calendar.events.GetSize());
    EXPECT_U16_EQ(u"B|2024-05-03|09:00:00", calendar.events[1]);
    EXPECT_EQ(1, calendar.breakpointData.GetCount());

    EXPECT_EQ(Hex(host.bytes), Hex(StoreRecord(calendar)));
}

TEST_F(Record, LeavesOutTheProjectFolderTheHostGives) {
    CSitewrightExtension calendar;
    const Bytes before = StoreRecord(calendar);
    calendar.SetRootFolder(u"/home/designer/club");
    EXPECT_EQ(CString(u"/home/designer/club"), calendar.rootFolder) << "kept for Browse";
    EXPECT_EQ(Hex(before), Hex(StoreRecord(calendar)));
}

TEST_F(Record, LoadsIntoASecondNewObjectUnchanged) {
    CSitewrightExtension source;
    MakeDistinct(source);
    Bytes bytes = StoreRecord(source);

    CSitewrightExtension loaded;
    EXPECT_EQ(0u, Loaded(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }));
    for (const Setting& setting : SettingsTable()) {
        // The map is left out because a loaded one also has the new object's entry; its entries
        // are checked one by one below. Settings stored in the map are still compared here, which
        // covers their way out and back.
        if (setting.kind == SettingKind::Map) continue;
        EXPECT_TRUE(SameValue(setting, loaded, source)) << setting.name;
    }
    // The loaded entries join the new object's own "-1" entry.
    EXPECT_EQ(3, loaded.breakpointData.GetCount());
    CString value;
    EXPECT_TRUE(loaded.breakpointData.Lookup(u"2", value) && value == u"14");
    EXPECT_TRUE(loaded.breakpointData.Lookup(u"0", value) && value == u"9");
    EXPECT_TRUE(loaded.breakpointData.Lookup(u"-1", value) && value == u"10");
    EXPECT_EQ(-1, loaded.currentBreakpoint);
}

TEST_F(Record, StoredAgainAfterLoadingDiffersOnlyInTheMap) {
    CSitewrightExtension source;
    MakeDistinct(source);
    Bytes first = StoreRecord(source);
    CSitewrightExtension loaded;
    Loaded(first, [&](CArchive& ar) { loaded.Serialize(ar); });
    Bytes second = StoreRecord(loaded);

    // The map as the record holds it: with the settings kept in it.
    CMapStringToString storedMap = MapWithMappedSettings(SettingsTable(), source);
    CMapStringToString loadedMap = MapWithMappedSettings(SettingsTable(), loaded);
    // The map comes last, so taking its length from the whole gives the offset where the other
    // items end. The two maps differ in length, as the second also holds "-1", so only the bytes
    // before them can be compared.
    size_t itemsEnd = first.size() - MapBytes(storedMap).size();
    // Stops the test if the items have different lengths, before the second record is sliced at an
    // offset taken from the first.
    ASSERT_EQ(second.size() - MapBytes(loadedMap).size(), itemsEnd);
    EXPECT_EQ(Hex(Bytes(first.begin(), first.begin() + itemsEnd)),
              Hex(Bytes(second.begin(), second.begin() + itemsEnd)));
}

TEST_F(Record, AcceptsAnyFormatMarker) {
    CSitewrightExtension source;
    MakeDistinct(source);
    Bytes bytes = StoreRecord(source);
    for (uint32_t marker : {0u, 99u, 101u, 0xFFFFFFFFu}) {
        // Overwrites the first four bytes, lowest first, and leaves the rest of the record alone:
        // 101 goes in as 65 00 00 00.
        for (int i = 0; i < 4; ++i)
            bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(marker >> (8 * i));
        CSitewrightExtension loaded;
        Loaded(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
        // The views are one of the last texts and the events come after all single values, so both
        // match only if the items before them were read at their proper places.
        EXPECT_TRUE(loaded.views == source.views) << marker;
        EXPECT_TRUE(loaded.events == source.events) << marker;
    }
}

TEST_F(Record, MergesItsMapIntoTheNewObjectsEntries) {
    CSitewrightExtension source;
    // With the source emptied first, the record holds just "2", and the "-1" found after loading
    // must be the new object's own.
    source.breakpointData.RemoveAll();
    source.breakpointData.SetAt(u"2", u"14");
    Bytes bytes = StoreRecord(source);

    CSitewrightExtension loaded;
    Loaded(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(2, loaded.breakpointData.GetCount());
    CString value;
    EXPECT_TRUE(loaded.breakpointData.Lookup(u"-1", value) && value == u"10");
    EXPECT_TRUE(loaded.breakpointData.Lookup(u"2", value) && value == u"14");
}

TEST_F(Record, CutAnywhereEndsWithEndOfFileAndKeepsTheItemsNotReached) {
    CSitewrightExtension source;
    MakeDistinct(source);
    Bytes bytes = StoreRecord(source);
    CSitewrightExtension fresh;
    // The new object's own entry and every stored one: a cut record never has them all.
    const int wholeMap = 1 + MapWithMappedSettings(SettingsTable(), source).GetCount();

    // Kept from one cut to the next: a longer piece of the record must never load fewer items than
    // a shorter one.
    size_t previouslyLoaded = 0;
    // Stops one byte short of the whole record, which would load without the exception expected
    // here.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        CSitewrightExtension loaded;
        Bytes partial(bytes.begin(), bytes.begin() + cut);
        EXPECT_ARCHIVE_THROWS(Loaded(partial, [&](CArchive& ar) { loaded.Serialize(ar); }),
                              endOfFile);

        // Items read before the cut hold the stored values, the rest their defaults.
        std::vector<bool> stored = ItemsEqual(loaded, source);
        std::vector<bool> kept = ItemsEqual(loaded, fresh);
        // Counts the leading items that equal the source. This works because MakeDistinct gives no
        // setting its default, so an item not read cannot pass for a read one. With a cut at 12
        // the marker, objectId and dataSource are complete, and the count is 2.
        size_t reached = 0;
        while (reached < stored.size() && stored[reached]) ++reached;
        for (size_t i = reached; i < kept.size(); ++i)
            ASSERT_TRUE(kept[i]) << "cut at " << cut << " changed " << ItemName(i);
        ASSERT_GE(reached, previouslyLoaded) << "cut at " << cut;
        previouslyLoaded = reached;

        // The list comes over whole or not at all: a cut in the middle of it must leave the
        // default events, not the first few stored ones. The map has no such check, only an upper
        // bound on its count.
        bool listReached = reached == stored.size() && loaded.events == source.events;
        if (!listReached) {
            ASSERT_TRUE(loaded.events == fresh.events) << "cut at " << cut;
        }
        EXPECT_LT(loaded.breakpointData.GetCount(), wholeMap) << "cut at " << cut;
    }
    // Comparing an object with itself serves only to count the items, 48 of them. Having reached
    // them all by the last cut shows that the checks above did not pass merely because nothing was
    // loaded.
    EXPECT_EQ(ItemsEqual(fresh, fresh).size(), previouslyLoaded);
}

TEST_F(Record, ALengthPrefixPastTheEndIsEndOfFile) {
    CSitewrightExtension source;
    Bytes bytes = StoreRecord(source);
    // localFilePath (at offset 12) claims 0x7FFFFFFF units.
    Bytes damaged(bytes.begin(), bytes.begin() + 12);
    // The length is given in its longest form: FF in the one-byte field and FF FF in the two-byte
    // field pass it on to the four-byte field, FF FF FF 7F.
    Bytes huge = FromHex("FF FE FF FF FF FF FF FF FF 7F");
    damaged.insert(damaged.end(), huge.begin(), huge.end());
    // The empty text that was there took four bytes, FF FE FF 00, so the record goes on at offset
    // 16 with csvSeparator.
    damaged.insert(damaged.end(), bytes.begin() + 16, bytes.end());

    CSitewrightExtension loaded;
    // Unlike the default, which is empty, this value would show a load that clears the text before
    // it finds the data too short.
    loaded.localFilePath = u"kept";
    EXPECT_ARCHIVE_THROWS(Loaded(damaged, [&](CArchive& ar) { loaded.Serialize(ar); }), endOfFile);
    EXPECT_U16_EQ(u"kept", loaded.localFilePath);
    EXPECT_EQ(NoSource, loaded.dataSource);
}

}  // namespace
