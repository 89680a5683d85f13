#include "controls/file_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_folder.h"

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

TEST(FileDialogFolder, IsTheTypedFilesFolderWhenThatIsThere) {
    TempFolder temp;
    temp.Write("events.csv", "x\n");
    std::filesystem::create_directories(temp.path() / "data");
    const CString root = CString::FromUtf8(temp.str());
    const struct {
        const char* what;
        std::string typed;
        CString folder;
    } cases[] = {
        {"a file that is there", temp.str() + "/events.csv", root},
        {"a name not there yet, in a folder that is", temp.str() + "/data/new.csv",
         root + u"/data"},
        {"a folder typed", temp.str() + "/data", root + u"/data"},
        {"a folder that is not there", temp.str() + "/gone/events.csv", CString()},
        {"nothing typed", "", CString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.folder, CFileDialog::FolderOfTypedPath(CString::FromUtf8(c.typed))) << c.what;
}

}  // namespace
