/*
 * Checks which command opens documents and how it receives the path. A small script stands in as
 * the opener and records its arguments, which the test compares with the path it passed.
 */
#include "platform/shell_open.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(ShellOpenDocument, HandsThePathToTheOpenerAsItsOneArgument) {
    TempFolder folder;
    const std::string record = folder.str() + "/args.txt";
    // The script prints the argument count and then each argument followed by "|", so a path split
    // at its spaces would show a count above 1. Writing to a .tmp file and renaming it means the
    // record exists only once it is complete.
    folder.Write("opener.sh", "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" + record + ".tmp'\nmv '" +
                                  record + ".tmp' '" + record + "'\n");
    chmod((folder.path() / "opener.sh").c_str(), 0755);
    ScopedEnv opener("DAYLOOM_OPEN_COMMAND", folder.str() + "/opener.sh");
    EXPECT_EQ(CString::FromUtf8(folder.str() + "/opener.sh"), DocumentOpenCommand());

    // Nothing in the path is read by a shell.
    const std::string path = folder.str() + "/My Guide; rm -rf $HOME `x` 'q'.pdf";
    ASSERT_TRUE(ShellOpenDocument(CString::FromUtf8(path)));
    // ShellOpenDocument may return before the script has finished, so this polls for up to 500
    // times 10 ms, about five seconds.
    for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i) usleep(10000);
    EXPECT_EQ("1|" + path + "|", ReadFileBytes(record));
}

TEST(ShellOpenDocument, UsesTheDesktopsOpenerUnlessOneIsNamed) {
    ScopedEnv unset("DAYLOOM_OPEN_COMMAND", nullptr);
    EXPECT_EQ(CString(u"xdg-open"), DocumentOpenCommand());
    ScopedEnv empty("DAYLOOM_OPEN_COMMAND", "");
    EXPECT_EQ(CString(u"xdg-open"), DocumentOpenCommand());
}

}  // namespace
