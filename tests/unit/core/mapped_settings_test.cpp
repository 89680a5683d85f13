/*
 * Checks how settings travel through the breakpoint map of an extension object as named entries.
 * MapWithMappedSettings returns a map that holds the object's own entries plus the settings, and
 * TakeMappedSettings moves the entries it can read into their members and out of the map. The
 * fixture's cases hand both functions four copied rows marked as mapped, so they do not depend on
 * which rows the real table keeps there. The last test walks the real table instead and checks the
 * order and kinds of its rows.
 */
#include "core/mapped_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/extension.h"
#include "tests/support/archive_bytes.h"
#include "tests/support/fixed_date.h"
#include "tests/support/text_assertions.h"

namespace {

// Rows of the real table, taken as if they were settings added after the record was fixed:
// one of each kind a mapped setting may have.
std::vector<Setting> MappedRows() {
    std::vector<Setting> rows;
    for (const char* name : {"buttonTextSubscribe", "reservedInt1", "clipOverflow", "reservedColor1"}) {
        // The row is copied, so the changed storage stays out of the real table. The lookup result
        // is dereferenced unchecked: each name in the list must exist there.
        Setting row = *FindSetting(SettingsTable(), name);
        row.storage = SettingStorage::BreakpointMap;
        rows.push_back(row);
    }
    return rows;
}

// Takes its own copy of the map, so that a temporary or a const map can be passed although
// Serialize needs one it may change.
Bytes MapBytes(CMapStringToString map) {
    return Stored([&](CArchive& ar) { map.Serialize(ar); });
}

CMapStringToString LoadedMap(const Bytes& bytes) {
    CMapStringToString map;
    Loaded(bytes, [&](CArchive& ar) { map.Serialize(ar); });
    return map;
}

// A missing key gives "(none)" and not an empty text, so an entry that is present but empty can be
// told from one that was removed.
CString Entry(const CMapStringToString& map, const char16_t* key) {
    CString value;
    return map.Lookup(key, value) ? value : CString(u"(none)");
}

class MappedSettings : public testing::Test {
protected:
    FixedToday today;
    std::vector<Setting> rows = MappedRows();
};

TEST_F(MappedSettings, AtTheirDefaultsLeaveTheStoredMapAsItWas) {
    CSitewrightExtension calendar;
    EXPECT_EQ(Hex(MapBytes(calendar.breakpointData)),
              Hex(MapBytes(MapWithMappedSettings(rows, calendar))));
}

TEST_F(MappedSettings, TravelAsNamedEntriesAndComeBackIntoTheirMembers) {
    CSitewrightExtension calendar;
    // The bar, the accented letter and the line break must all come through as they are, with no
    // escaping in the entry.
    calendar.buttonTextSubscribe = u"Abonnieren | \u00E9\r\n";
    calendar.reservedInt1 = -7;
    calendar.clipOverflow = 1;
    calendar.reservedColor1 = 0xFF000000u;  // COLOR_DEFAULT: the top byte counts too
    const CMapStringToString stored = MapWithMappedSettings(rows, calendar);
    EXPECT_U16_EQ(u"Abonnieren | \u00E9\r\n", Entry(stored, u"buttonTextSubscribe"));
    EXPECT_U16_EQ(u"-7", Entry(stored, u"reservedInt1"));
    EXPECT_U16_EQ(u"1", Entry(stored, u"clipOverflow"));
    EXPECT_U16_EQ(u"0xFF000000", Entry(stored, u"reservedColor1"));
    EXPECT_U16_EQ(u"10", Entry(stored, u"-1"));
    EXPECT_EQ(1, calendar.breakpointData.GetCount()) << "the calendar's own map is untouched";

    CSitewrightExtension loaded;
    // The assignment replaces the new object's own map. It now holds five entries, the four
    // settings and "-1", and taking the four must leave one.
    loaded.breakpointData = LoadedMap(MapBytes(stored));
    TakeMappedSettings(rows, loaded);
    EXPECT_U16_EQ(u"Abonnieren | \u00E9\r\n", loaded.buttonTextSubscribe);
    EXPECT_EQ(-7, loaded.reservedInt1);
    EXPECT_EQ(1, loaded.clipOverflow);
    EXPECT_EQ(0xFF000000u, loaded.reservedColor1);
    EXPECT_EQ(1, loaded.breakpointData.GetCount()) << "only the breakpoint entry is left";
}

// A release that does not know the settings reads the map as breakpoints: it looks up
// numbers only, so the entries change no font size and are stored back as they came.
TEST_F(MappedSettings, AReleaseThatDoesNotKnowThemKeepsThemAndItsBreakpoints) {
    CSitewrightExtension calendar;
    calendar.buttonTextSubscribe = u"Subscribe";
    calendar.reservedInt1 = 3;
    calendar.breakpointData.SetAt(u"2", u"14");
    const Bytes stored = MapBytes(MapWithMappedSettings(rows, calendar));

    CSitewrightExtension older;
    older.breakpointData = LoadedMap(stored);
    older.LoadBreakpointData(2, 0);
    EXPECT_EQ(14, older.fontSize);
    older.LoadBreakpointData(-1, 0);
    EXPECT_EQ(10, older.fontSize);
    // The breakpoint loaded last is -1 with size 10, which the map already holds, so storing must
    // change nothing.
    older.StoreBreakpointData();
    EXPECT_EQ(Hex(stored), Hex(MapBytes(older.breakpointData)));
}

TEST_F(MappedSettings, AnEntryThatDoesNotReadStaysInTheMap) {
    struct Case {
        const char16_t* key;
        const char16_t* text;
    };
    // A text must be valid as a whole: "12abc" does not become 12, and 99999999999 is too large
    // for a 32-bit int.
    for (const Case& c : std::vector<Case>{{u"reservedInt1", u"12abc"},
                                           {u"reservedInt1", u"+5"},
                                           {u"reservedInt1", u""},
                                           {u"reservedInt1", u"99999999999"},
                                           {u"clipOverflow", u"yes"},
                                           {u"reservedColor1", u"0x123"},
                                           {u"reservedColor1", u"#FF0000"},
                                           {u"reservedColor1", u"0xGG000000"}}) {
        CSitewrightExtension calendar;
        calendar.breakpointData.SetAt(c.key, c.text);
        TakeMappedSettings(rows, calendar);
        EXPECT_U16_EQ(c.text, Entry(calendar.breakpointData, c.key)) << CString(c.text).ToUtf8();
        // All three members are checked for every case, so a refused entry cannot slip into
        // another setting either.
        EXPECT_EQ(0, calendar.reservedInt1);
        EXPECT_EQ(0, calendar.clipOverflow);
        EXPECT_EQ(0xEBEBEBu, calendar.reservedColor1);
    }
}

// The rows the real table keeps in the map must be ones the map can hold, after the record's.
TEST(SettingsTable, KeepsOnlySimpleSettingsInTheMapAndThemAfterTheRecord) {
    // Set by the first mapped row and not cleared again, so any record row after it fails.
    bool mapped = false;
    int recordRows = 0;
    for (const Setting& setting : SettingsTable()) {
        if (setting.storage == SettingStorage::Record) {
            EXPECT_FALSE(mapped) << setting.name << " follows a mapped setting";
            ++recordRows;
            continue;
        }
        mapped = true;
        EXPECT_TRUE(setting.kind != SettingKind::List && setting.kind != SettingKind::Map)
            << setting.name;
        EXPECT_EQ(nullptr, setting.computeDefault) << setting.name;
    }
    EXPECT_EQ(50, recordRows) << "the record holds 51 items: the marker and 50 settings";
}

}  // namespace
