// What swhost edit says when it cannot open the sheet; the sheet itself is driven by the window
// tests (tests/gui/swhost_edit_gui_test.cpp).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/swhost_run.h"
#include "tests/support/temp_folder.h"

namespace {

// Creates a project, then runs edit without a project, with an unknown option and without a
// display, and checks that each run fails with its message on stderr, prints nothing on stdout and
// leaves the project's bytes unchanged.
TEST(SwhostEdit, RefusesWhatItCannotEditAndLeavesTheProject) {
    TempFolder folder;
    const std::string project = folder.str() + "/site.swp";
    ASSERT_EQ(0, RunSwhost(folder.path(), {"new", project}).status);
    const std::string before = ReadFileBytes(project);
    // Status 2 stands for a wrong command line, 1 for a correct one that cannot be carried out.
    const struct {
        std::vector<std::string> args;
        const char* shell;
        int status;
        const char* message;
    } cases[] = {
        {{"edit"}, "", 2, "swhost edit: missing PROJECT"},
        {{"edit", project, "--colour"}, "", 2, "swhost edit: unexpected '--colour'"},
        {{"edit", project}, "unset DISPLAY WAYLAND_DISPLAY;", 1,
         "swhost edit: no display"},
    };
    for (const auto& c : cases) {
        SwhostOutcome run = RunSwhost(folder.path(), c.args, c.shell, 30);
        EXPECT_EQ(c.status, run.status) << c.message;
        EXPECT_NE(std::string::npos, run.err.find(c.message)) << run.err;
        EXPECT_EQ("", run.out);
    }
    EXPECT_EQ(before, ReadFileBytes(project));
}

}  // namespace
