/*
 * Checks the text and path rules behind a file dialog: turning a filter into a wildcard, adding a
 * missing extension and choosing the folder to start in. The CFileDialog functions are static and
 * called directly, so no dialog is shown. The folder tests build real directories first, because
 * the answers depend on what exists on disk, and the last one also changes the process's current
 * folder while it runs.
 */
#include "controls/file_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_folder.h"

namespace {

// Labels and patterns alternate between bars, and an empty part ends the list, so "ignored|*.x"
// after the double bar is lost. A pattern of *.* becomes *, while the same characters inside a
// label stay.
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

// A dot counts only in the last part of the path: /data.d/events still gets .csv. A path ending in
// a slash has no name to extend and comes back as it was.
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
    // An empty default leaves the name alone, without a trailing dot.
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

// The current folder changed for the scope, so relative paths can be told apart.
class CurrentFolder {
public:
    // The old folder is read in the initialiser, before the body changes it. If the change throws,
    // the destructor does not run.
    explicit CurrentFolder(const std::filesystem::path& folder)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~CurrentFolder() { std::filesystem::current_path(previous_); }
    // A copy would put the old folder back a second time when it ended.
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::filesystem::path previous_;
};

TEST(FileDialogFolder, IsTheTypedFilesElseTheProjectsElseTheCurrentFolder) {
    TempFolder temp;
    std::filesystem::create_directories(temp.path() / "project");
    // work/data must exist: it serves the relative typed path, and shows that a relative project
    // folder is refused even where it could be resolved.
    std::filesystem::create_directories(temp.path() / "work" / "data");
    temp.Write("project/events.csv", "x\n");
    const CString root = CString::FromUtf8(temp.str());
    const CString project = root + u"/project";
    // Declared after temp and so destroyed before it: the process has left work again by the time
    // temp goes.
    CurrentFolder current(temp.path() / "work");
    // As the system names it, should the temporary folder be reached through a link.
    const CString work = CString::FromUtf8(std::filesystem::current_path().string());
    const struct {
        const char* what;
        CString typed, projectFolder, folder;
    } cases[] = {
        {"a typed file's folder comes first", project + u"/events.csv", work + u"/data", project},
        {"nothing typed: the project's folder", u"", project, project},
        {"the project's folder with a trailing slash", u"", project + u"/", project},
        {"a typed folder that is gone: the project's folder", root + u"/gone/x.csv", project,
         project},
        {"a relative path keeps meaning the current folder's", u"data/new.csv", project,
         work + u"/data"},
        {"a relative name whose folder is not there: the project's folder", u"gone/new.csv",
         project, project},
        {"no project folder: the current folder", u"", u"", work},
        {"a project folder that is gone: the current folder", u"", root + u"/gone", work},
        {"a relative project folder is never taken", u"", u"data", work},
        {"a project file is no folder", u"", project + u"/events.csv", work},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.folder, CFileDialog::StartFolder(c.typed, c.projectFolder)) << c.what;
}

}  // namespace
