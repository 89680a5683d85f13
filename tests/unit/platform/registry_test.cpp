/*
 * Exercises registry calls that keep their data in a settings.ini file. A path of Software, two
 * names and a remainder picks the folder from the two names and the section from the remainder.
 * The fixture points XDG_CONFIG_HOME at a temporary folder, so the tests can inspect the file and
 * folders that result. Keys are created, written or read through their handle, and then closed.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_assertions.h"

namespace {

// Each test gets its own configuration folder.
class RegistryTest : public testing::Test {
protected:
    // Must stay declared before config_, whose initializer calls temp_.str(). Members are
    // destroyed in reverse order, so the environment setting also ends before the folder does.
    TempFolder temp_;
    ScopedEnv config_{"XDG_CONFIG_HOME", temp_.str()};

    // The path is relative to the parent, or to HKEY_CURRENT_USER when the parent is null. A
    // failure is recorded without stopping the test, and the key is then returned as the call left
    // it.
    HKEY Create(const char16_t* path, DWORD* disposition = nullptr, HKEY parent = nullptr) {
        HKEY key = nullptr;
        EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyEx(parent ? parent : HKEY_CURRENT_USER, path, 0,
                                                nullptr, REG_OPTION_NON_VOLATILE,
                                                KEY_ALL_ACCESS, nullptr, &key, disposition))
            << ToUtf8(path);
        return key;
    }
    // The size passed on is in bytes and includes the terminating zero: "abc" is stored as 8
    // bytes.
    static LSTATUS Set(HKEY key, const char16_t* name, const CString& text) {
        std::vector<unsigned char> data = TextToRegistryData(text);
        return RegSetValueEx(key, name, 0, REG_SZ, data.data(), static_cast<DWORD>(data.size()));
    }
    static std::u16string Get(HKEY key, const char16_t* name) {
        // Room for 260 two-byte units including the zero. A longer value makes the query fail and
        // comes back as "<failed>", like a missing one.
        unsigned char data[520];
        DWORD size = sizeof data;
        DWORD type = 0;
        if (RegQueryValueEx(key, name, nullptr, &type, data, &size) != ERROR_SUCCESS)
            return u"<failed>";
        EXPECT_EQ(REG_SZ, type);
        return RegistryDataToText(data, size).str();
    }
};

TEST_F(RegistryTest, AnApplicationsSectionIsAFolderOfTheStoreAndSurvivesReopening) {
    DWORD disposition = 0;
    HKEY key = Create(u"Software\\Sitewright\\swhost\\URL_History", &disposition);
    EXPECT_EQ(REG_CREATED_NEW_KEY, disposition);
    EXPECT_EQ(ERROR_SUCCESS, Set(key, u"URL_History0", u"https://example.com/|"));
    EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(key));

    // The second path differs only in case and must find the key made above. The file check below
    // shows that the folder and section keep the spelling of the first creation.
    key = Create(u"software\\Sitewright\\swhost\\url_history", &disposition);
    EXPECT_EQ(REG_OPENED_EXISTING_KEY, disposition) << "paths ignore case";
    EXPECT_U16_EQ(u"https://example.com/|", Get(key, u"URL_History0"));
    RegCloseKey(key);
    EXPECT_EQ("[URL_History]\nURL_History0=https://example.com/|\n",
              ReadFileBytes(temp_.path() / "Sitewright/swhost/settings.ini"));
}

// The path parts turn into folder names, so an empty part, "..", a slash, or a backslash at either
// end is refused, as is a path with too few names. The refusal must come before anything is
// created, and the key must stay null.
TEST_F(RegistryTest, PathsThatNameNoApplicationAreRefused) {
    for (const char16_t* path :
         {u"Software", u"Software\\Sitewright", u"Other\\Sitewright\\swhost\\S",
          u"Software\\\\swhost\\S", u"Software\\..\\swhost\\S", u"Software\\Site/wright\\swhost",
          u"Software\\Sitewright\\swhost\\S\\", u"\\Software\\Sitewright\\swhost"}) {
        HKEY key = nullptr;
        EXPECT_EQ(ERROR_BAD_PATHNAME,
                  RegCreateKeyEx(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                 &key, nullptr))
            << ToUtf8(path);
        EXPECT_EQ(nullptr, key);
    }
    EXPECT_EQ(std::vector<std::string>{}, temp_.Listing()) << "nothing is made";
}

TEST_F(RegistryTest, KeysBelowAnOpenKeyAndBelowTheRootMeetInOneSection) {
    HKEY profile = Create(u"Software\\Sitewright\\swhost");
    // The path continues from the open key, so this names the same section as the full path on the
    // next line. The value written through one handle is then read through the other while both
    // are open.
    HKEY below = Create(u"Dialogs\\Event", nullptr, profile);
    HKEY direct = Create(u"Software\\Sitewright\\swhost\\Dialogs\\Event");
    EXPECT_EQ(ERROR_SUCCESS, Set(below, u"width", u"400"));
    EXPECT_U16_EQ(u"400", Get(direct, u"width")) << "open keys of one store share what it holds";
    for (HKEY key : {profile, below, direct}) RegCloseKey(key);
}

TEST_F(RegistryTest, ReadsReportTheSizeTheyNeed) {
    HKEY key = Create(u"Software\\Sitewright\\swhost\\S");
    ASSERT_EQ(ERROR_SUCCESS, Set(key, u"v", u"abc"));
    // With no data buffer the call succeeds and reports only the size, so a caller can ask first
    // and allocate afterwards.
    DWORD size = 0;
    EXPECT_EQ(ERROR_SUCCESS, RegQueryValueEx(key, u"v", nullptr, nullptr, nullptr, &size));
    EXPECT_EQ(8u, size) << "three units and the terminating zero";

    unsigned char data[8] = {};
    // The size goes in as the buffer's capacity and comes out as the size needed. Six bytes would
    // hold the three letters but not the zero, so the call fails with ERROR_MORE_DATA and still
    // reports 8.
    size = 6;
    EXPECT_EQ(ERROR_MORE_DATA, RegQueryValueEx(key, u"v", nullptr, nullptr, data, &size));
    EXPECT_EQ(8u, size);
    size = 8;
    EXPECT_EQ(ERROR_SUCCESS, RegQueryValueEx(key, u"v", nullptr, nullptr, data, &size));
    EXPECT_EQ(0, data[6] | data[7]) << "the zero is written";
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegQueryValueEx(key, u"w", nullptr, nullptr, data, &size));

    unsigned char number[4] = {1, 0, 0, 0};
    EXPECT_EQ(ERROR_INVALID_PARAMETER, RegSetValueEx(key, u"n", 0, 4, number, 4))
        << "only text values are kept";
    RegCloseKey(key);
}

TEST_F(RegistryTest, AStoreThatCannotBeMadeRefusesTheKey) {
    // A plain file occupies the name the store needs for its folder, so the folder cannot be
    // created even by a user with full rights.
    temp_.Write("Sitewright", "a file where the folder should be");
    HKEY key = nullptr;
    EXPECT_EQ(ERROR_ACCESS_DENIED,
              RegCreateKeyEx(HKEY_CURRENT_USER, u"Software\\Sitewright\\swhost\\S", 0, nullptr, 0,
                             KEY_ALL_ACCESS, nullptr, &key, nullptr));
    EXPECT_EQ(nullptr, key);
}

TEST(RegistryData, TextEndsAtItsZero) {
    // Units are stored low byte first: U+00E9 becomes E9 00, and two zero bytes follow as the
    // terminator.
    std::vector<unsigned char> data = TextToRegistryData(u"A\u00E9");
    EXPECT_EQ((std::vector<unsigned char>{'A', 0, 0xE9, 0, 0, 0}), data);
    // Reading stops at the first zero unit, so "b" after it is ignored. From offset 4 there are
    // three bytes and no terminator: one whole unit, "b", and a lone byte.
    const unsigned char stored[] = {'a', 0, 0, 0, 'b', 0, 'c'};
    EXPECT_U16_EQ(u"a", RegistryDataToText(stored, sizeof stored).view());
    EXPECT_U16_EQ(u"b", RegistryDataToText(stored + 4, 3).view()) << "an odd last byte is dropped";
}

}  // namespace
