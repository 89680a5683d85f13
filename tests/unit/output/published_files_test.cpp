/*
 * Exercises the publishing of script files against a real temporary folder and compares complete
 * folder listings, so an unwanted extra file fails a test as surely as a missing one. The fixture
 * registers small resources and sets through the calendar's publish folders where scripts go. The
 * tests then either let the calendar prepare folders and copy files, or call the underlying write
 * and folder functions directly. Failures are provoked with a missing folder, a plain file
 * standing in the way and a replaced rename call.
 */
#include "output/published_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <vector>

#include "core/extension.h"
#include "platform/file_write.h"
#include "platform/resources.h"
#include "tests/support/fixed_date.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_assertions.h"

namespace {

using Listing = std::vector<std::string>;

// The CR LF shows that files are written byte for byte; the table below takes sizeof minus 1, so
// the literal's closing NUL is not published.
const unsigned char kBundle[] = "bundle\r\n";
const unsigned char kLocales[] = "locales\r\n";
const unsigned char kMixed[] = "mixed";

// Small stand-ins for the script bundles, found before the real ones while registered.
const ResourceEntry kTestResources[] = {
    {u"JS", u"FULLCALENDAR.MIN.JS", kBundle, sizeof kBundle - 1},
    {u"JS", u"FULLCALENDAR-LOCALES.MIN.JS", kLocales, sizeof kLocales - 1},
    {u"JS", u"Mixed.Case.JS", kMixed, sizeof kMixed - 1},
};

class PublishedFiles : public testing::Test {
protected:
    void SetUp() override { RegisterResourceTable(kTestResources); }
    void TearDown() override { UnregisterResourceTable(kTestResources); }

    // Keeps the slashes at the end of the argument, so In("") is the site root with a slash after
    // it.
    CString In(const std::string& relative) const {
        return CString::FromUtf8(site.str() + "/" + relative);
    }
    void SetFolders(std::initializer_list<const char16_t*> records) {
        CStringArray folders;
        for (const char16_t* record : records) folders.Add(record);
        calendar.SetPublishFolders(folders);
    }

    TempFolder site;
    FixedToday today;
    CSitewrightExtension calendar;
};

// The record's type matches in any case, and its folder comes back lower-cased with a slash:
// "JS|Scripts" gives "scripts/". Preparing creates the folders before anything is copied.
TEST_F(PublishedFiles, ScriptsGoIntoTheScriptFolder) {
    SetFolders({u"css|styles", u"JS|Scripts"});
    EXPECT_U16_EQ(u"scripts/", calendar.PrepareImagesFolder(In("Site/"), u"x.js"));
    EXPECT_EQ((Listing{"Site/", "Site/scripts/"}), site.Listing());

    EXPECT_EQ(1, calendar.CopyFiles(In("Site/"), u"ignored"));
    EXPECT_EQ((Listing{"Site/", "Site/scripts/", "Site/scripts/fullcalendar.min.js"}),
              site.Listing())
        << "only the file name is lower-cased";
    EXPECT_EQ("bundle\r\n", ReadFileBytes(site.path() / "Site/scripts/fullcalendar.min.js"));
}

TEST_F(PublishedFiles, WithoutAScriptFolderTheSiteFolderIsUsed) {
    SetFolders({u"css|styles"});
    EXPECT_U16_EQ(u"", calendar.PrepareImagesFolder(In("site/"), u"x.js"));
    EXPECT_EQ(1, calendar.CopyFiles(In("site/"), u""));
    EXPECT_EQ((Listing{"site/", "site/fullcalendar.min.js"}), site.Listing());
}

// Only the exact text "en" goes without locales: "EN" gets them, so the comparison heeds case.
TEST_F(PublishedFiles, LocalesAreWrittenForEveryLanguageButEn) {
    struct Case {
        const char16_t* language;
        Listing files;
    };
    const Case cases[] = {
        {u"en", {"s/", "s/js/", "s/js/fullcalendar.min.js"}},
        {u"de", {"s/", "s/js/", "s/js/fullcalendar-locales.min.js", "s/js/fullcalendar.min.js"}},
        {u"EN", {"s/", "s/js/", "s/js/fullcalendar-locales.min.js", "s/js/fullcalendar.min.js"}},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case, since the whole listing is compared.
        TempFolder folder;
        calendar.language = c.language;
        SetFolders({u"js|js"});
        EXPECT_EQ(1, calendar.CopyFiles(CString::FromUtf8(folder.str() + "/s/"), u""));
        EXPECT_EQ(c.files, folder.Listing()) << ToUtf8(c.language);
    }
    TempFolder folder;
    calendar.language = u"de";
    SetFolders({});
    calendar.CopyFiles(CString::FromUtf8(folder.str() + "/"), u"");
    EXPECT_EQ("locales\r\n", ReadFileBytes(folder.path() / "fullcalendar-locales.min.js"));
}

TEST_F(PublishedFiles, TrailingSlashesGiveOneSeparator) {
    // Has to exist first, as WriteResourceFile makes no folder itself.
    ASSERT_TRUE(CreateFolder(In("a")));
    EXPECT_EQ(1, WriteResourceFile(u"fullcalendar.min.js", u"JS", In("a///")));
    EXPECT_EQ(1, WriteResourceFile(u"Mixed.Case.JS", u"js", In("a")));
    EXPECT_EQ((Listing{"a/", "a/fullcalendar.min.js", "a/mixed.case.js"}), site.Listing());
    EXPECT_EQ("mixed", ReadFileBytes(site.path() / "a/mixed.case.js"));

    SetFolders({u"js|scripts"});
    EXPECT_EQ(1, calendar.CopyFiles(In("b//"), u""));
    EXPECT_TRUE(std::filesystem::exists(site.path() / "b/scripts/fullcalendar.min.js"));
}

TEST_F(PublishedFiles, WriteResourceFileResults) {
    // A missing resource counts as written and writes nothing.
    EXPECT_EQ(1, WriteResourceFile(u"none.js", u"JS", In("")));
    // The type is part of the lookup: this name is registered under JS only.
    EXPECT_EQ(1, WriteResourceFile(u"fullcalendar.min.js", u"CSS", In("")));
    EXPECT_EQ((Listing{}), site.Listing());
}

TEST_F(PublishedFiles, WriteResourceFileFailsWithoutALeftover) {
    // The folder does not exist: "missing" stands where the site folder should be.
    EXPECT_EQ(0, WriteResourceFile(u"fullcalendar.min.js", u"JS", In("missing/")));
    EXPECT_EQ((Listing{}), site.Listing());

    // The rename fails: the old file stays and no temporary file remains.
    std::ofstream(site.path() / "fullcalendar.min.js", std::ios::binary) << "old";
    FileCalls calls = SystemFileCalls();
    // Only the rename is replaced, and it sets errno as the real call would. The new content never
    // takes the old file's name, so "old" must still be there whole.
    calls.renameat = [](int, const char*, int, const char*) {
        errno = EACCES;
        return -1;
    };
    ScopedFileCalls seam(calls);
    EXPECT_EQ(0, WriteResourceFile(u"fullcalendar.min.js", u"JS", In("")));
    EXPECT_EQ((Listing{"fullcalendar.min.js"}), site.Listing());
    EXPECT_EQ("old", ReadFileBytes(site.path() / "fullcalendar.min.js"));
}

TEST_F(PublishedFiles, CopyFilesReportsSuccessWhateverHappens) {
    std::ofstream(site.path() / "file", std::ios::binary) << "a file, not a folder";
    SetFolders({u"js|scripts"});
    calendar.language = u"de";
    // The return value tells a caller nothing about failure; only the listing shows that no script
    // was written.
    EXPECT_EQ(1, calendar.CopyFiles(In("file/"), u""));
    EXPECT_EQ((Listing{"file"}), site.Listing());
}

TEST_F(PublishedFiles, CreateFolderPathMakesEveryFolderAlongThePath) {
    // 1 means that the last folder was created: a/d succeeds although a is there already.
    EXPECT_EQ(1, CreateFolderPath(In("a/b/c")));
    EXPECT_EQ((Listing{"a/", "a/b/", "a/b/c/"}), site.Listing());
    EXPECT_EQ(0, CreateFolderPath(In("a/b/c"))) << "exists already";
    EXPECT_EQ(1, CreateFolderPath(In("a/d")));
    std::ofstream(site.path() / "plain", std::ios::binary) << "x";
    EXPECT_EQ(0, CreateFolderPath(In("plain/x"))) << "a file stands in the way";
}

TEST_F(PublishedFiles, IncludeFontsAddsTheFamilyOnce) {
    struct Case {
        std::vector<const char16_t*> before;
        std::vector<const char16_t*> after;
    };
    const Case cases[] = {
        {{}, {u"Arial"}},
        {{u"Arial"}, {u"Arial"}},
        {{u"Verdana", u"Arial"}, {u"Verdana", u"Arial"}},
        {{u"arial"}, {u"arial", u"Arial"}},  // the comparison heeds case
    };
    for (const Case& c : cases) {
        CStringArray fonts, expected;
        for (const char16_t* font : c.before) fonts.Add(font);
        for (const char16_t* font : c.after) expected.Add(font);
        calendar.IncludeFonts(fonts);
        // Order counts too: a new family goes to the end.
        EXPECT_EQ(expected, fonts);
    }
}

}  // namespace
