/*
 * Tests the working copies a settings page edits in place of the extension itself. A SettingCopies
 * object picks its page's rows from the table, takes the values with CopyFrom, hands out
 * references by name and kind, and writes them back with CopyTo.
 */
#include "ui/setting_copies.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/extension.h"

namespace {

// The pointers are compared in sequence, so the rows must be the table's own entries in the
// table's order.
TEST(SettingCopies, APageCopiesTheRowsTheTableGivesIt) {
    for (SettingPage page : {SettingPage::General, SettingPage::Style}) {
        SettingCopies copies(SettingsTable(), page);
        std::vector<const Setting*> expected;
        for (const Setting& setting : SettingsTable())
            if (setting.page == page) expected.push_back(&setting);
        EXPECT_EQ(expected, copies.Rows());
    }
}

TEST(SettingCopies, CopyBothWaysWithoutTouchingOtherSettings) {
    CSitewrightExtension from, to;
    from.dataSource = 2;
    from.language = u"de";
    from.events.RemoveAll();
    from.events.Add(u"a|b|c|d|e|f|g");
    from.borderColor = 0x00123456;
    from.titleFontStyle = 3;  // no page's
    SettingCopies general(SettingsTable(), SettingPage::General);
    SettingCopies style(SettingsTable(), SettingPage::Style);
    general.CopyFrom(from);
    style.CopyFrom(from);
    EXPECT_EQ(2, general.Number("dataSource"));
    EXPECT_EQ(CString(u"de"), general.Text("language"));
    EXPECT_EQ(0x00123456u, style.Color("borderColor"));

    // This changes the copy alone; the new text reaches an extension with the CopyTo below.
    general.Text("language") = u"fr";
    general.CopyTo(to);
    style.CopyTo(to);
    EXPECT_EQ(CString(u"fr"), to.language);
    EXPECT_EQ(from.events, to.events);
    EXPECT_EQ(0x00123456u, to.borderColor);
    // Holds only while a new extension starts with a title font style other than 3.
    EXPECT_NE(3, to.titleFontStyle) << "a setting of no page is not copied";
}

// Both the name and the kind must fit: language belongs to General but is text, so asking for a
// number throws.
TEST(SettingCopies, ANameThatIsNoCopyOfThePageThrows) {
    SettingCopies general(SettingsTable(), SettingPage::General);
    EXPECT_THROW(general.Color("borderColor"), std::logic_error) << "a Style setting";
    EXPECT_THROW(general.Number("language"), std::logic_error) << "another kind";
    EXPECT_THROW(general.Text("noSuchSetting"), std::logic_error);
    const Setting maps[] = {
        {.name = "breakpointData", .kind = SettingKind::Map, .address = nullptr,
         .page = SettingPage::Style},
    };
    // A Map setting has no kind of copy here, so it is refused when the copies are built and not
    // at first use.
    EXPECT_THROW(SettingCopies(maps, SettingPage::Style), std::logic_error);
}

}  // namespace
