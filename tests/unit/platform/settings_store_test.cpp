#include "platform/settings_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/file_write.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_assertions.h"

namespace {

// A missing value becomes a visible marker, so a failed comparison prints what happened and no
// empty optional is dereferenced.
std::u16string ValueOf(const SettingsStore& store, const char16_t* section, const char16_t* name) {
    std::optional<CString> value = store.Read(section, name);
    return value ? value->str() : u"<missing>";
}

CString FolderIn(const TempFolder& temp, const std::string& name) {
    return CString::FromUtf8((temp.path() / name).string());
}

TEST(SettingsStore, ValuesSurviveReopeningAndMissingFoldersAreMade) {
    TempFolder temp;
    CString folder = FolderIn(temp, "Sitewright/swhost");
    {
        // The inner scope ends this store before the next one opens, so the values checked
        // afterwards must have come from the file.
        SettingsStore store(folder);
        EXPECT_EQ(std::nullopt, store.Read(u"URL_History", u"URL_History0"));
        std::string error;
        ASSERT_TRUE(store.Write(u"URL_History", u"URL_History0", u"https://a.example/|", &error))
            << error;
        ASSERT_TRUE(store.Write(u"Settings", u"LastExpanded", u"Blog", &error)) << error;
        EXPECT_U16_EQ(u"Blog", ValueOf(store, u"Settings", u"LastExpanded"));
    }
    SettingsStore reopened(folder);
    EXPECT_U16_EQ(u"https://a.example/|", ValueOf(reopened, u"URL_History", u"URL_History0"));
    // Section and name are looked up without regard to case, while the file keeps the spelling
    // they were written with.
    EXPECT_U16_EQ(u"Blog", ValueOf(reopened, u"settings", u"lastexpanded"));
    EXPECT_EQ("[URL_History]\nURL_History0=https://a.example/|\n\n[Settings]\nLastExpanded=Blog\n",
              ReadFileBytes((temp.path() / "Sitewright/swhost/settings.ini")));
    struct stat info;
    ASSERT_EQ(0, stat((temp.path() / "Sitewright").c_str(), &info));
    // Checked on the outer of the two folders, because intermediate folders are created by the
    // store too and need the same owner-only mode.
    EXPECT_EQ(0700u, info.st_mode & 0777) << "settings are the user's own";
}

TEST(SettingsStore, ReadsOnceAndMergesWhatOthersWroteWhenItWrites) {
    TempFolder temp;
    CString folder = FolderIn(temp, "store");
    SettingsStore first(folder);
    SettingsStore second(folder);
    // Written after the first store has read the file, so its copy in memory is now out of date.
    ASSERT_TRUE(second.Write(u"S", u"fromSecond", u"2"));
    EXPECT_EQ(std::nullopt, first.Read(u"S", u"fromSecond")) << "read once, at opening";

    // Were the old copy simply saved, fromSecond would be lost. The third store below proves that
    // both values reached the disk and not just the first store's memory.
    ASSERT_TRUE(first.Write(u"S", u"fromFirst", u"1"));
    EXPECT_U16_EQ(u"2", ValueOf(first, u"S", u"fromSecond")) << "a write reads the file again";
    SettingsStore third(folder);
    EXPECT_U16_EQ(u"1", ValueOf(third, u"S", u"fromFirst"));
    EXPECT_U16_EQ(u"2", ValueOf(third, u"S", u"fromSecond"));
}

TEST(SettingsStore, TwoProgramsWritingAtOnceKeepBothSetsOfValues) {
    TempFolder temp;
    CString folder = FolderIn(temp, "Sitewright/swhost");
    constexpr int kValues = 40;
    pid_t children[2];
    for (int program = 0; program < 2; ++program) {
        // The parent opens no store before forking, so each child constructs its own and shares
        // nothing with the other but the file.
        children[program] = fork();
        ASSERT_GE(children[program], 0);
        if (children[program] == 0) {
            SettingsStore store(folder);
            bool ok = true;
            for (int i = 0; i < kValues; ++i) {
                CString name;
                name.Format(u"p%d_%d", program, i);
                // The write stands before "&& ok" so that it still runs after an earlier failure;
                // the other way round, one failure would skip all later writes.
                ok = store.Write(u"URL_History", name, name) && ok;
            }
            // Ends the child at once. Returning would destroy its copy of temp, which names the
            // folder still in use, and carry on into the remaining tests.
            _exit(ok ? 0 : 1);
        }
    }
    // Both children must finish before the file is read, or values not yet written would count as
    // missing. The exit status has a meaning only after a normal exit, so that is tested first.
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(child, waitpid(child, &status, 0));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    SettingsStore store(folder);
    // Each of the 80 names holds itself as its value, so a value lost to the other program and one
    // mixed up with another are both counted.
    int missing = 0;
    for (int program = 0; program < 2; ++program) {
        for (int i = 0; i < kValues; ++i) {
            CString name;
            name.Format(u"p%d_%d", program, i);
            if (store.Read(u"URL_History", name) != std::optional<CString>(name)) ++missing;
        }
    }
    EXPECT_EQ(0, missing);
}

TEST(SettingsStore, AFailedWriteLeavesTheFileAndTheValuesAsTheyWere) {
    TempFolder temp;
    CString folder = FolderIn(temp, "store");
    SettingsStore store(folder);
    ASSERT_TRUE(store.Write(u"S", u"kept", u"old"));
    std::string before = ReadFileBytes(temp.path() / "store/settings.ini");

    FileCalls calls = SystemFileCalls();
    calls.renameat = [](int, const char*, int, const char*) {
        errno = EIO;
        return -1;
    };
    std::string error;
    {
        ScopedFileCalls failing(calls);
        EXPECT_FALSE(store.Write(u"S", u"kept", u"new", &error));
    }
    EXPECT_NE(std::string::npos, error.find("settings.ini")) << error;
    EXPECT_EQ(before, ReadFileBytes(temp.path() / "store/settings.ini"));
    EXPECT_U16_EQ(u"old", ValueOf(store, u"S", u"kept"));
    EXPECT_EQ(std::vector<std::string>({"store/", "store/settings.ini"}), temp.Listing())
        << "no temporary file is left";
}

TEST(SettingsStore, AFolderThatCannotBeMadeIsReported) {
    TempFolder temp;
    temp.Write("file", "not a folder");
    // Constructing the store does not fail even though its parent is a plain file; the error
    // surfaces at the first write, and the refused value must not be readable afterwards.
    SettingsStore store(FolderIn(temp, "file/store"));
    std::string error;
    EXPECT_FALSE(store.Write(u"S", u"n", u"v", &error));
    EXPECT_NE(std::string::npos, error.find("cannot create folder")) << error;
    EXPECT_EQ(std::nullopt, store.Read(u"S", u"n"));
}

TEST(ApplicationStoreFolder, LiesInTheUsersConfigFolderAndNamesStayInside) {
    ScopedEnv config("XDG_CONFIG_HOME", "/tmp/config");
    ScopedEnv home("HOME", "/home/user");
    EXPECT_EQ(std::optional<CString>(u"/tmp/config/Sitewright/swhost"),
              ApplicationStoreFolder(u"Sitewright", u"swhost"));
    // Each name becomes one folder in the path, so a name that would step out of it or add a level
    // is refused in either position. Dots matter only when they are the whole name: "..a" and
    // "b.." are accepted below.
    for (const char16_t* bad : {u"", u".", u"..", u"a/b", u"/abs"}) {
        EXPECT_EQ(std::nullopt, ApplicationStoreFolder(bad, u"swhost")) << ToUtf8(bad);
        EXPECT_EQ(std::nullopt, ApplicationStoreFolder(u"Sitewright", bad)) << ToUtf8(bad);
    }
    EXPECT_EQ(std::optional<CString>(u"/tmp/config/..a/b.."), ApplicationStoreFolder(u"..a", u"b.."));
}

// XDG_CONFIG_HOME counts only when it is an absolute path; otherwise the folder is .config under
// HOME. A null in the table leaves the variable unset, and with neither variable there is no
// folder to give.
TEST(UserConfigFolder, FallsBackToTheHomeFolder) {
    const struct {
        const char* config;
        const char* home;
        const char16_t* expected;
    } cases[] = {
        {"/xdg", "/home/u", u"/xdg"},
        {"relative/path", "/home/u", u"/home/u/.config"},
        {"", "/home/u", u"/home/u/.config"},
        {nullptr, "/home/u", u"/home/u/.config"},
        {nullptr, nullptr, u""},
    };
    for (const auto& c : cases) {
        ScopedEnv config("XDG_CONFIG_HOME", c.config);
        ScopedEnv home("HOME", c.home);
        EXPECT_U16_EQ(c.expected, UserConfigFolder().view()) << (c.config ? c.config : "(unset)");
    }
}

}  // namespace
