#include "ui/setting_words.h"

#include <gtest/gtest.h>

#include "core/settings_table.h"

namespace {

TEST(SettingWords, ASettingIsNamedByItsPageAndTheLabelBeforeItsControl) {
    const struct {
        const char16_t* setting;
        const char16_t* page;
        const char16_t* label;
    } cases[] = {
        {u"localFilePath", u"General", u"Data source: Filename"},
        // The label before the file box names the address while the address box is shown.
        {u"onlineFilePath", u"General", u"Data source: URL"},
        {u"dataSource", u"General", u"Data source"},  // not "Data source: Data source"
        {u"mysqlHost", u"General", u"Data source: MySQL server"},
        {u"buttonTextToday", u"General", u"Calendar: Today"},
        {u"eventTextColor", u"Style", u"Events: Text"},
        {u"buttonHoverColor", u"Style", u"Buttons: Background - hover"},
        // No label on the page names these: the host keeps the member name.
        {u"events", u"", u""},
        {u"reservedColor2", u"", u""},
        {u"noSuchSetting", u"", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CString(c.setting).ToUtf8());
        const SettingWords words = SettingWordsOf(c.setting);
        EXPECT_EQ(CString(c.label).ToUtf8(), words.label.ToUtf8());
        if (!words.label.IsEmpty()) {
            EXPECT_EQ(CString(c.page).ToUtf8(), words.page.ToUtf8());
        }
    }
}

// Every setting a page shows with a text box or a list has words: a label taken out of a
// template would leave the designer reading member names again.
TEST(SettingWords, EveryEditedSettingOfThePagesHasALabel) {
    for (const Setting& setting : SettingsTable()) {
        if (setting.page == SettingPage::None) continue;
        const CString name = CString::FromUtf8(setting.name);
        if (name == u"events" || name.Left(13) == u"reservedColor") continue;
        EXPECT_FALSE(SettingWordsOf(name).label.IsEmpty()) << setting.name;
    }
}

}  // namespace
