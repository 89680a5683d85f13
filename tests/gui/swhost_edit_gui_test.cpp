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

    // Runs swhost edit while a driver, as a user, waits for the windows and presses keys
    // (xdotool's key names; "type:TEXT" types TEXT; "focus:N" waits until the N-th window
    // titled Dayloom, in the order they opened, has the keyboard focus and notes in
    // Focused() whether it was there, and under a window manager whether it stood on top).
    // Keys go out without pauses: the program reads them in order.
    SwhostOutcome Edit(const std::vector<std::string>& keys, const std::string& project = "") {
        std::string driver =
            "log=" + ShellQuote(folder_.str() + "/focus.txt") + "\n"
            "dayloom() { xdotool search --onlyvisible --name '^Dayloom$' 2>/dev/null | sort -n; }\n"
            "focus() {\n"
            "  i=0\n"
            "  while [ $i -lt 600 ]; do\n"
            "    w=$(dayloom | sed -n \"$1p\")\n"
            "    if [ -n \"$w\" ] && [ \"$(xdotool getwindowfocus 2>/dev/null)\" = \"$w\" ]; then\n"
            "      top=$(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | sed -n 's/.*, //p; s/.*# \\([^,]*\\)$/\\1/p' | tail -n 1)\n"
            "      if [ -z \"$top\" ]; then echo \"focus $1\" >> \"$log\"\n"
            "      elif [ \"$(printf '%d' \"$top\")\" = \"$w\" ]; then echo \"focus $1 on top\" >> \"$log\"\n"
            "      else echo \"focus $1 covered\" >> \"$log\"; fi\n"
            "      return 0\n"
            "    fi\n"
            "    sleep 0.05; i=$((i + 1))\n"
            "  done\n"
            "  echo \"no focus $1: $(xdotool getwindowfocus getwindowname 2>&1)\" >> \"$log\"; exit 1\n"
            "}\n";
        for (const std::string& key : keys) {
            if (key.rfind("focus:", 0) == 0)
                driver += "focus " + key.substr(6);
            else if (key.rfind("type:", 0) == 0)
                driver += "xdotool type --delay 20 " + ShellQuote(key.substr(5));
            else
                driver += "xdotool key " + key;
            driver += "\n";
        }
        folder_.Write("driver.sh", driver);
        const std::string environment = "export XDG_CONFIG_HOME=" + ShellQuote(folder_.str()) +
                                        " DAYLOOM_OPEN_COMMAND=" +
                                        ShellQuote(folder_.str() + "/viewer.sh") + ";";
        return RunSwhost(folder_.path(), {"edit", project.empty() ? Project() : project},
                         environment + " (sh " + ShellQuote(folder_.str() + "/driver.sh") + ") &",
                         30);
    }

    // What the driver found at each "focus:N".
    std::string Focused() const { return ReadFileBytes(folder_.path() / "focus.txt"); }
    // The line a "focus:N" notes when the window has the focus and stands in front.
    static std::string InFront(int n) {
        return "focus " + std::to_string(n) + (WindowManagerRuns() ? " on top" : "") + "\n";
    }

    std::string Opened() const { return ReadFileBytes(folder_.path() / "opened.txt"); }

    TempFolder folder_;
};

TEST_F(SwhostEditTest, OkSavesTheEditsAndPublishingShowsThem) {
    // Tab from the tabs to the data source, Up from "(none)" to "JSON (online)", Tab to its URL.
    SwhostOutcome edit =
        Edit({"focus:1", "Tab", "Up", "Tab", "type:https://example.org/events.json", "Return"});
    EXPECT_EQ(InFront(1), Focused()) << "the sheet opens in front of the editor, with the focus";
    ASSERT_EQ(0, edit.status) << edit.err;
    EXPECT_EQ("", edit.err) << "nothing on the terminal but what swhost says";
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
    SwhostOutcome edit =
        Edit({"focus:1", "Tab", "Up", "Tab", "type:https://example.org/", "F1", "Escape"});
    ASSERT_EQ(0, edit.status) << edit.err;
    EXPECT_EQ(Project() + " unchanged\n", edit.out);
    EXPECT_EQ(before, ReadFileBytes(Project()));

    const std::string guide =
        std::filesystem::path(DAYLOOM_SWHOST).parent_path().string() + "/Dayloom.pdf";
    // The viewer runs on by itself and may write after swhost has ended.
    PumpUntil([&] { return !Opened().empty(); }, 10000);
    EXPECT_EQ(guide + "\n", Opened()) << "Help opens the document beside the library";
    EXPECT_TRUE(std::filesystem::is_regular_file(guide));
}

TEST_F(SwhostEditTest, TheDatabaseErrorBoxStandsInFrontOfTheSheetAndGivesItBackTheFocus) {
    folder_.Write("notes.mdb", "not a database\n");
    ASSERT_EQ(0, RunSwhost(folder_.path(), {"set", Project(), "dataSource=access-file",
                                            "localFilePath=" + folder_.str() + "/notes.mdb"})
                     .status);
    SwhostOutcome edit = Edit({"focus:2", "Return", "focus:1", "Escape"});
    EXPECT_EQ(InFront(2) + InFront(1), Focused())
        << "the box over the sheet, then the sheet again";
    ASSERT_EQ(0, edit.status) << edit.err;
    EXPECT_EQ(Project() + " unchanged\n", edit.out);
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
