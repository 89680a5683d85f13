// Only the commands that open windows (controls, edit) need a display; they say so plainly when
// there is none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/swhost_run.h"
#include "tests/support/temp_folder.h"

namespace {

// Runs swhost in a temporary folder with both display variables unset and checks its exit status
// and messages. One test expects the window command to fail with an exact message; the other runs
// a list of commands that must all succeed, where later entries read the project file that earlier
// ones wrote.
constexpr const char* kNoDisplay = "unset DISPLAY WAYLAND_DISPLAY;";

TEST(SwhostWithoutDisplay, ControlsFailsClearly) {
    TempFolder folder;
    SwhostOutcome run = RunSwhost(folder.path(), {"controls"}, kNoDisplay, 30);
    EXPECT_EQ(1, run.status);
    EXPECT_EQ("swhost controls: no display: this command opens a window (set DISPLAY, or run it "
              "under xvfb-run)\n",
              run.err);
    EXPECT_EQ("", run.out);

    // A display that is named but cannot be reached has its own message, which quotes the name. No
    // server may be running as :79 on the test machine.
    SwhostOutcome unreachable = RunSwhost(folder.path(), {"controls"}, "export DISPLAY=:79;", 30);
    EXPECT_EQ(1, unreachable.status);
    EXPECT_EQ("swhost controls: cannot open the display ':79'\n", unreachable.err);
}

TEST(SwhostWithoutDisplay, EveryOtherCommandWorks) {
    TempFolder folder;
    const std::string project = (folder.path() / "site.swp").string();
    const std::string site = (folder.path() / "site").string();
    // The order matters: new writes the project that the later commands read. The captions are set
    // together with the language so that check has nothing to warn about and exits with 0.
    const std::vector<std::vector<std::string>> commands = {
        {"info"},
        {"settings"},
        {"new", project},
        {"show", project},
        {"set", project, "language=de", "buttonTextToday=heute", "buttonTextMonth=Monat",
         "buttonTextWeek=Woche", "buttonTextDay=Tag", "buttonTextList=Liste"},
        {"events", project},
        {"check", project},
        {"publish", project, site},
        {"outline", project},
        {"preview", project, "--png", (folder.path() / "preview.png").string()},
        {"publish", (folder.path() / "one").string()},
        {"controls", "--help"},
        {"edit", "--help"},
    };
    for (const auto& args : commands) {
        SwhostOutcome run = RunSwhost(folder.path(), args, kNoDisplay, 60);
        EXPECT_EQ(0, run.status) << args[0] << ": " << run.err;
    }
}

}  // namespace
