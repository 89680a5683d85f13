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
    // Focused() whether it was there, and under a window manager whether it stood on top;
    // "focus:TITLE" does the same for the first window of that title; "shot:NAME" takes a
    // screenshot into ScreenshotFolder()/NAME.png). Keys go out without pauses:
    // the program reads them in order. swhost runs in the folder `from` when given.
    SwhostOutcome Edit(const std::vector<std::string>& keys, const std::string& project = "",
                       const std::string& from = "") {
        std::string driver =
            "log=" + ShellQuote(folder_.str() + "/focus.txt") + "\n"
            // focus N TITLE LABEL: the N-th shown window of that title, noted as LABEL.
            "titled() { xdotool search --onlyvisible --name \"^$1\\$\" 2>/dev/null | sort -n; }\n"
            "focus() {\n"
            "  i=0\n"
            "  while [ $i -lt 600 ]; do\n"
            "    w=$(titled \"$2\" | sed -n \"$1p\")\n"
            "    if [ -n \"$w\" ] && [ \"$(xdotool getwindowfocus 2>/dev/null)\" = \"$w\" ]; then\n"
            "      top=$(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | sed -n 's/.*, //p; s/.*# \\([^,]*\\)$/\\1/p' | tail -n 1)\n"
            "      if [ -z \"$top\" ]; then echo \"focus $3\" >> \"$log\"\n"
            "      elif [ \"$(printf '%d' \"$top\")\" = \"$w\" ]; then echo \"focus $3 on top\" >> \"$log\"\n"
            "      else echo \"focus $3 covered\" >> \"$log\"; fi\n"
            "      return 0\n"
            "    fi\n"
            "    sleep 0.05; i=$((i + 1))\n"
            "  done\n"
            "  echo \"no focus $3: $(xdotool getwindowfocus getwindowname 2>&1)\" >> \"$log\"; exit 1\n"
            "}\n";
        for (const std::string& key : keys) {
            if (key.rfind("focus:", 0) == 0)
                driver += "focus " + FocusArguments(key.substr(6));
            else if (key.rfind("shot:", 0) == 0)
                driver += "import -window root " +
                          ShellQuote(ScreenshotFolder() + "/" + key.substr(5) + ".png");
            else if (key.rfind("type:", 0) == 0)
                driver += "xdotool type --delay 20 " + ShellQuote(key.substr(5));
            else
                driver += "xdotool key " + key;
            driver += "\n";
        }
        folder_.Write("driver.sh", driver);
        const std::string environment =
            (from.empty() ? "" : "cd " + ShellQuote(from) + " && ") +
            "export XDG_CONFIG_HOME=" + ShellQuote(folder_.str()) +
            " DAYLOOM_OPEN_COMMAND=" + ShellQuote(folder_.str() + "/viewer.sh") + ";";
        return RunSwhost(folder_.path(), {"edit", project.empty() ? Project() : project},
                         environment + " (sh " + ShellQuote(folder_.str() + "/driver.sh") + ") &",
                         60);
    }

    // The focus function's arguments for "focus:N" or "focus:TITLE".
    static std::string FocusArguments(const std::string& which) {
        const bool number =
            !which.empty() && which.find_first_not_of("0123456789") == std::string::npos;
        if (number) return which + " Dayloom " + which;
        return "1 " + ShellQuote(which) + " " + ShellQuote(which);
    }

    // What the driver found at each "focus:".
    std::string Focused() const { return ReadFileBytes(folder_.path() / "focus.txt"); }
    // The line a "focus:N" notes when the window has the focus and stands in front.
    static std::string InFront(const std::string& which) {
        return "focus " + which + (WindowManagerRuns() ? " on top" : "") + "\n";
    }
    static std::string InFront(int n) { return InFront(std::to_string(n)); }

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
    EXPECT_NE(std::string::npos, ReadFileBytes(site + "/dayloom1-events/events.php")
                                     .find("https://example.org/events.json"))
        << "the page's answers read the edited source";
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

TEST_F(SwhostEditTest, BrowseOpensInTheProjectsFolderWhileNoFileIsTyped) {
    // The project in a folder of its own, named relative to the folder swhost runs in, which
    // holds a file of the same name: the name typed into the picker says where it opened.
    const std::string club = folder_.str() + "/club";
    std::filesystem::create_directories(club);
    ASSERT_EQ(0, RunSwhost(folder_.path(), {"new", club + "/site.swp"}).status);
    ASSERT_EQ(0,
              RunSwhost(folder_.path(), {"set", club + "/site.swp", "dataSource=csv-file"}).status);
    folder_.Write("club/events.csv", "Meeting;2024-03-12\n");
    folder_.Write("events.csv", "Elsewhere;2024-03-12\n");
    SwhostOutcome edit = Edit({"focus:1", "alt+b", "focus:Select a file", "shot:swhost-edit-browse",
                               "ctrl+l", "type:events.csv", "Return", "focus:1", "Return"},
                              "club/site.swp", folder_.str());
    EXPECT_EQ(InFront(1) + InFront("Select a file") + InFront(1), Focused());
    ASSERT_EQ(0, edit.status) << edit.err;
    EXPECT_EQ("", edit.err) << "nothing on the terminal but what swhost says";
    EXPECT_EQ("saved club/site.swp\n", edit.out);
    EXPECT_NE(std::string::npos, RunSwhost(folder_.path(), {"show", club + "/site.swp"})
                                     .out.find("\"" + club + "/events.csv\""))
        << "the picker opened in the project's folder, not the current one";
}

// OK on settings the report warns about shows the warnings over the sheet, which stays open
// behind them; Go back returns to it with the focus in the value at fault, Keep keeps the
// settings, Cancel every change.
TEST_F(SwhostEditTest, OkShowsTheWarningsOfTheNewSettingsAndTheDesignerChooses) {
    const std::string before = ReadFileBytes(Project());
    // The JSON source chosen, its URL left empty, and OK.
    const std::vector<std::string> warned = {"focus:1", "Tab",    "Up",
                                             "Tab",     "Return", "focus:Dayloom warnings"};
    auto then = [&](std::vector<std::string> more) {
        std::vector<std::string> keys = warned;
        keys.insert(keys.end(), more.begin(), more.end());
        return keys;
    };
    // Go back: the empty URL has the focus; what is typed there is what OK saves.
    SwhostOutcome mended = Edit(
        then({"shot:swhost-edit-warnings", "Return", "focus:1", "type:events.json", "Return"}));
    const std::string box = InFront("Dayloom warnings");
    EXPECT_EQ(InFront(1) + box + InFront(1), Focused())
        << "the warnings in front of the sheet, then the same sheet again";
    ASSERT_EQ(0, mended.status) << mended.err;
    EXPECT_EQ("saved " + Project() + "\n", mended.out);
    SwhostOutcome show = RunSwhost(folder_.path(), {"show", Project()});
    EXPECT_NE(std::string::npos, show.out.find("4 json-online"));
    EXPECT_NE(std::string::npos, show.out.find("onlineFilePath         \"events.json\""))
        << show.out;

    // The URL emptied again for the next two.
    ASSERT_EQ(
        0,
        RunSwhost(folder_.path(), {"set", Project(), "dataSource=none", "onlineFilePath="}).status);
    SwhostOutcome kept = Edit(then({"alt+k"}));
    ASSERT_EQ(0, kept.status) << kept.err;
    EXPECT_EQ("saved " + Project() + "\n", kept.out);

    ASSERT_EQ(
        0,
        RunSwhost(folder_.path(), {"set", Project(), "dataSource=none", "onlineFilePath="}).status);
    const std::string none = ReadFileBytes(Project());
    SwhostOutcome cancelled = Edit(then({"Escape"}));
    ASSERT_EQ(0, cancelled.status) << cancelled.err;
    EXPECT_EQ(Project() + " unchanged\n", cancelled.out);
    EXPECT_EQ(none, ReadFileBytes(Project()));
    EXPECT_NE(before, none);
}

// A time zone typed that the system does not know: OK refuses it in a box in front of the
// sheet, before any warnings; back on the sheet a zone it knows is typed over it and saved.
TEST_F(SwhostEditTest, OkRefusesAnUnknownZoneInABoxInFrontAndReturnsToIt) {
    SwhostOutcome edit = Edit({"focus:1", "alt+z", "type:Europe/Berln", "alt+o", "focus:2",
                               "shot:swhost-edit-zone-refused", "Return", "focus:1",
                               "type:Europe/Berlin", "alt+o"});
    EXPECT_EQ(InFront(1) + InFront(2) + InFront(1), Focused())
        << "the box in front of the sheet, then the same sheet again";
    ASSERT_EQ(0, edit.status) << edit.err;
    EXPECT_EQ("saved " + Project() + "\n", edit.out);
    EXPECT_NE(std::string::npos, RunSwhost(folder_.path(), {"show", Project()})
                                     .out.find("timeZone               \"Europe/Berlin\""));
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
