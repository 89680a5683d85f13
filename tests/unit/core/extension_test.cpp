/*
 * Checks the binary layout of the extension class, then its simplest operations. The first part
 * reads each virtual operation's table position out of its member pointer, because a caller that
 * binds by position would reach another operation if the order changed. The second part gives each
 * test a new calendar and checks fixed results, setters that leave the output alone, the asset
 * path and the publish folder records.
 */
#include "core/extension.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <type_traits>

#include "tests/support/fixed_date.h"
#include "tests/support/text_assertions.h"

namespace {

// ---- the binding slot order ----

// In the Itanium C++ ABI a pointer to a virtual member function holds 1 + the byte offset of
// its entry in the virtual table. The virtual destructor takes two entries (complete and
// deleting), so operation slot k (k >= 1) is table entry k + 1.
template <typename Member>
std::ptrdiff_t TableEntry(Member member) {
    // The pointer is two words, the function word and an adjustment of this. Where it has another
    // size the build stops here, before memcpy could misread it.
    static_assert(sizeof(Member) == 2 * sizeof(std::ptrdiff_t));
    std::ptrdiff_t raw[2];
    std::memcpy(raw, &member, sizeof raw);
    // For a non-virtual function the word is its address, which is even, so a clear low bit tells
    // the two apart.
    if ((raw[0] & 1) == 0) return -1;  // not virtual
    // With 8-byte pointers GetVersion, slot 1, holds 17: (17 - 1) / 8 gives entry 2.
    return (raw[0] - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

// Takes the name once for both the message and the member pointer, so the two cannot disagree.
#define SLOT(k, name) \
    { k, #name, TableEntry(&CSitewrightExtension::name) }

// An operation inserted between two others would move the later entries by one, and the rows from
// there on would fail.
TEST(Extension, OperationsSitInTheirBindingSlots) {
    // The rule "slot k is entry k + 1" rests on the destructor's two entries; without them slot 1
    // would be entry 0.
    static_assert(std::has_virtual_destructor_v<CSitewrightExtension>);
    static_assert(std::is_polymorphic_v<CSitewrightExtension>);
    struct Slot {
        int slot;
        const char* name;
        std::ptrdiff_t entry;
    };
    const Slot slots[] = {
        SLOT(1, GetVersion),
        SLOT(2, Draw),
        SLOT(3, Properties),
        SLOT(4, GetHtml),
        SLOT(5, GetHeaderHtml),
        SLOT(6, CopyFiles),
        SLOT(7, Move),
        SLOT(8, Serialize),
        SLOT(9, UseDIV),
        SLOT(10, GetMinimumSize),
        SLOT(11, GetBeginOfBodyHTML),
        SLOT(12, GetBkColor),
        SLOT(13, GetBkImage),
        SLOT(14, IncludeResource),
        SLOT(15, SetSiteStructure),
        SLOT(16, SetID),
        SLOT(17, IncludePngFix),
        SLOT(18, GetURLCount),
        SLOT(19, GetEndOfBodyHTML),
        SLOT(20, SetRootFolder),
        SLOT(21, GetStartofPageHTML),
        SLOT(22, GetAssetCount),
        SLOT(23, GetAssetFileName),
        SLOT(24, SetAssetFileName),
        SLOT(25, GetDocumentReadyScript),
        SLOT(26, SetSharedFolder),
        SLOT(27, GetTheme),
        SLOT(28, SetPublishFolders),
        SLOT(29, SetStyleSheet),
        SLOT(30, SetUniqueName),
        SLOT(31, SetURL),
        SLOT(32, GetURL),
        SLOT(33, GetUniqueName),
        SLOT(34, GetCSS),
        SLOT(35, IncludeFonts),
        SLOT(36, GetDisplayMode),
        SLOT(37, LoadBreakpointData),
        SLOT(38, GetBreakPointCSS),
    };
    for (const Slot& s : slots) EXPECT_EQ(s.slot + 1, s.entry) << s.name;
    // The public operations outside the table stay out of it.
    EXPECT_EQ(-1, TableEntry(&CSitewrightExtension::SetDefaults));
    EXPECT_EQ(-1, TableEntry(&CSitewrightExtension::GetPublishSubFolder));
}

#undef SLOT

// ---- the operations that need no more than a line ----

class Operations : public testing::Test {
protected:
    // Must stay above calendar: members are constructed in the order of declaration, and the
    // calendar's constructor reads the date.
    FixedToday today;
    CSitewrightExtension calendar;
};

TEST_F(Operations, ReportFixedValues) {
    EXPECT_EQ(10, calendar.GetVersion());
    EXPECT_EQ(1, calendar.UseDIV());
    EXPECT_EQ(0, calendar.IncludePngFix());
    EXPECT_EQ(0, calendar.GetURLCount());
    EXPECT_EQ(1, calendar.GetDisplayMode());
    // The display mode is not fixed but follows fullWidth, so it turns 0 once that is cleared.
    calendar.fullWidth = 0;
    EXPECT_EQ(0, calendar.GetDisplayMode());
    for (CString text :
         {calendar.GetBeginOfBodyHTML(), calendar.GetBkColor(), calendar.GetBkImage(),
          calendar.GetEndOfBodyHTML(), calendar.GetStartofPageHTML(), calendar.GetURL(3),
          calendar.GetURL(0), calendar.GetDocumentReadyScript(),
          calendar.GetTheme()})
        EXPECT_U16_EQ(u"", text);
}

TEST_F(Operations, SettersWithoutEffectChangeNothing) {
    // Both outputs are taken before the setters run, so an influence on the generated text would
    // show in the comparison below. SetRootFolder does keep its path in rootFolder, but neither
    // output depends on it.
    CString header = calendar.GetHeaderHtml(), css = calendar.GetCSS();
    calendar.SetRootFolder(u"/root");
    calendar.SetSharedFolder(u"/shared");
    calendar.SetStyleSheet(u"body{}");
    calendar.SetURL(3, u"https://example.com/");
    CStringArray resources;
    // One entry is put in beforehand to show that IncludeResource neither adds to the list nor
    // empties it.
    resources.Add(u"kept");
    calendar.IncludeResource(resources);
    EXPECT_EQ(1, resources.GetSize());
    EXPECT_U16_EQ(u"kept", resources[0]);
    EXPECT_U16_EQ(u"", calendar.GetURL(3));
    EXPECT_U16_EQ(header, calendar.GetHeaderHtml());
    EXPECT_U16_EQ(css, calendar.GetCSS());
}

TEST_F(Operations, OnlyTheLocalCsvSourceHasAnAsset) {
    // Indexed by the dataSource value; source 0 is the one with a file to publish.
    const int expected[] = {1, 0, 0, 0, 0, 0};  // sources 0 to 5
    for (int source = 0; source <= 5; ++source) {
        calendar.dataSource = source;
        EXPECT_EQ(expected[source], calendar.GetAssetCount()) << "source " << source;
    }
}

TEST_F(Operations, TheAssetIsTheLocalFile) {
    // The index is ignored both ways: setting 7 and reading 0 or 5 reach localFilePath. A new
    // calendar's source is NoSource, so the path does not depend on the source either.
    calendar.SetAssetFileName(7, u"/data/events.csv");
    EXPECT_U16_EQ(u"/data/events.csv", calendar.localFilePath);
    EXPECT_U16_EQ(u"/data/events.csv", calendar.GetAssetFileName(0));
    EXPECT_U16_EQ(u"/data/events.csv", calendar.GetAssetFileName(5));
}

TEST_F(Operations, SetIdStoresTheNumber) {
    calendar.SetID(42);
    EXPECT_EQ(42, calendar.objectId);
}

TEST_F(Operations, SetPublishFoldersKeepsOnlyTheLatestRecords) {
    CStringArray first, second;
    // This js record must be gone after the second call; were the lists merged, the lookup of x.js
    // would give "old".
    first.Add(u"js|old");
    first.Add(u"css|old");
    second.Add(u"css|styles");
    calendar.SetPublishFolders(first);
    calendar.SetPublishFolders(second);
    EXPECT_EQ(second, calendar.publishFolders);
    EXPECT_U16_EQ(u"", calendar.GetPublishSubFolder(u"x.js"));
}

}  // namespace
