// swhost edit, run as a designer runs it: the program opens its page editor and the calendar's
// property sheet, and xdotool types into its windows as a user would.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/gui_app.h"
#include "tests/support/required_tool.h"
#include "tests/support/swhost_run.h"
#include "tests/support/temp_folder.h"

namespace {

bool HaveXdotool() { return std::system("command -v xdotool >/dev/null 2>&1") == 0; }

class SwhostEditTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        REQUIRE_TOOL(HaveXdotool(), "xdotool");
        ASSERT_EQ(0, RunSwhost(folder_.path(), {"new", Project()}).status);
        folder_.Write("viewer.sh", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> " +
                                       ShellQuote(folder_.str() + "/opened.txt") + "\n");
        chmod((folder_.path() / "viewer.sh").c_str(), 0755);
    }

    std::string Project() const { return folder_.str() + "/site.swp"; }

    // Runs swhost edit while a driver waits for the sheet, gives it the focus and presses keys
    // (xdotool's key names; "type:TEXT" types TEXT; "focus:TITLE" waits for the window of that
    // title and focuses it; "shot:NAME" takes a screenshot into the build tree's
    // screenshots/NAME.png), each after a short pause.
    SwhostOutcome Edit(const std::vector<std::string>& keys) {
        std::string driver =
            "w=$(timeout 30 xdotool search --sync --name '^Dayloom$' | head -n 1)\n"
            "xdotool windowfocus --sync \"$w\"\nsleep 0.5\n";
        for (const std::string& key : keys) {
            if (key.rfind("focus:", 0) == 0)
                driver += "w=$(timeout 30 xdotool search --sync --name " +
                          ShellQuote("^" + key.substr(6) + "$") +
                          " | head -n 1)\nxdotool windowfocus --sync \"$w\"\nsleep 0.5";
            else if (key.rfind("shot:", 0) == 0)
                driver += "mkdir -p " + ShellQuote(std::string(DAYLOOM_BUILD_DIR) + "/screenshots") +
                          " && import -window root " +
                          ShellQuote(std::string(DAYLOOM_BUILD_DIR) + "/screenshots/" +
                                     key.substr(5) + ".png");
            else
                driver += key.rfind("type:", 0) == 0
                              ? "xdotool type --delay 20 " + ShellQuote(key.substr(5))
                              : "xdotool key " + key;
            driver += "\nsleep 0.3\n";
        }
        folder_.Write("driver.sh", driver);
        const std::string environment = "export XDG_CONFIG_HOME=" + ShellQuote(folder_.str()) +
                                        " DAYLOOM_OPEN_COMMAND=" +
                                        ShellQuote(folder_.str() + "/viewer.sh") + ";";
        return RunSwhost(folder_.path(), {"edit", Project()},
                         environment + " (sh " + ShellQuote(folder_.str() + "/driver.sh") + ") &",
                         60);
    }

    std::string Opened() const { return ReadFileBytes(folder_.path() / "opened.txt"); }

    TempFolder folder_;
};

TEST_F(SwhostEditTest, OkSavesTheEditsAndPublishingShowsThem) {
    // Tab from the tabs to the data source, Up from "(none)" to "JSON (online)", Tab to its URL.
    SwhostOutcome edit =
        Edit({"Tab", "Up", "Tab", "type:https://example.org/events.json", "Return"});
    ASSERT_EQ(0, edit.status) << edit.err;
    EXPECT_EQ("saved " + Project() + "\n", edit.out);

    SwhostOutcome show = RunSwhost(folder_.path(), {"show", Project()});
    EXPECT_NE(std::string::npos, show.out.find("dataSource             4 json-online")) << show.out;
    EXPECT_NE(std::string::npos,
              show.out.find("onlineFilePath         \"https://example.org/events.json\""));

    const std::string site = folder_.str() + "/site";
    ASSERT_EQ(0, RunSwhost(folder_.path(), {"publish", Project(), site}).status);
    EXPECT_NE(std::string::npos,
              ReadFileBytes(site + "/index.php").find("https://example.org/events.json"))
        << "the page reads the edited source";
}

TEST_F(SwhostEditTest, CancelLeavesTheFileByteForByteAndHelpOpensTheGuide) {
    const std::string before = ReadFileBytes(Project());
    SwhostOutcome edit = Edit({"Tab", "Up", "Tab", "type:https://example.org/", "F1", "Escape"});
    ASSERT_EQ(0, edit.status) << edit.err;
    EXPECT_EQ(Project() + " unchanged\n", edit.out);
    EXPECT_EQ(before, ReadFileBytes(Project()));

    const std::string guide =
        std::filesystem::path(DAYLOOM_SWHOST).parent_path().string() + "/Dayloom.pdf";
    EXPECT_EQ(guide + "\n", Opened()) << "Help opens the document beside the library";
    EXPECT_TRUE(std::filesystem::is_regular_file(guide));
}

// OK on settings the report warns about shows the warnings; the designer goes back to the
// sheet, which still holds what was typed, keeps them, or cancels every change.
TEST_F(SwhostEditTest, OkShowsTheWarningsOfTheNewSettingsAndTheDesignerChooses) {
    const std::string before = ReadFileBytes(Project());
    // The JSON source chosen, its URL left empty, and OK.
    const std::vector<std::string> warned = {"Tab", "Up", "Tab", "Return", "focus:Dayloom warnings"};
    auto then = [&](std::vector<std::string> more) {
        std::vector<std::string> keys = warned;
        keys.insert(keys.end(), more.begin(), more.end());
        return keys;
    };
    SwhostOutcome kept = Edit(then({"shot:swhost-edit-warnings", "Return", "focus:Dayloom",
                                    "Return", "focus:Dayloom warnings", "alt+k"}));
    ASSERT_EQ(0, kept.status) << kept.err;
    EXPECT_EQ("saved " + Project() + "\n", kept.out);
    EXPECT_NE(std::string::npos,
              RunSwhost(folder_.path(), {"show", Project()}).out.find("4 json-online"));

    ASSERT_EQ(0, RunSwhost(folder_.path(), {"set", Project(), "dataSource=none"}).status);
    const std::string none = ReadFileBytes(Project());
    SwhostOutcome cancelled = Edit(then({"Escape"}));
    ASSERT_EQ(0, cancelled.status) << cancelled.err;
    EXPECT_EQ(Project() + " unchanged\n", cancelled.out);
    EXPECT_EQ(none, ReadFileBytes(Project()));
    EXPECT_NE(before, none);
}

TEST_F(SwhostEditTest, ACalendarThatIsNotThereOpensNothing) {
    const std::string before = ReadFileBytes(Project());
    SwhostOutcome edit =
        RunSwhost(folder_.path(), {"edit", Project(), "--calendar", "nope"}, "", 30);
    EXPECT_EQ(1, edit.status);
    EXPECT_NE(std::string::npos, edit.err.find("swhost edit: the project has no calendar nope"))
        << edit.err;
    EXPECT_EQ(before, ReadFileBytes(Project()));
}

}  // namespace
