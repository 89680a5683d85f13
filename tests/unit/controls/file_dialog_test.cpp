#include "controls/file_dialog.h"

#include <gtest/gtest.h>

namespace {

TEST(FileDialogFilter, BecomesTheToolkitsWildcard) {
    const struct {
        const char16_t* filter;
        const char16_t* wildcard;
    } cases[] = {
        {u"CSV (*.csv)|*.csv|All files (*.*)|*.*||", u"CSV (*.csv)|*.csv|All files (*.*)|*"},
        {u"MS Access Database (*.mdb)|*.mdb|All files (*.*)|*.*||",
         u"MS Access Database (*.mdb)|*.mdb|All files (*.*)|*"},
        {u"Text|*.txt", u"Text|*.txt"},
        {u"Everything (*.*)|*.*||ignored|*.x", u"Everything (*.*)|*"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.wildcard), CFileDialog::ToolkitWildcard(c.filter))
            << CString(c.filter).ToUtf8();
}

TEST(FileDialogFilter, ANameWithoutExtensionGetsTheDefault) {
    const struct {
        const char16_t* path;
        const char16_t* withExtension;
    } cases[] = {
        {u"/data/events", u"/data/events.csv"},
        {u"/data/events.txt", u"/data/events.txt"},
        {u"/data.d/events", u"/data.d/events.csv"},
        {u"/data/", u"/data/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.withExtension), CFileDialog::WithDefaultExtension(c.path, u"csv"));
    EXPECT_EQ(CString(u"/data/events"), CFileDialog::WithDefaultExtension(u"/data/events", u""));
}

}  // namespace
