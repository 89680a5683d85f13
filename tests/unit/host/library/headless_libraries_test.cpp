// The commands that open no window load neither wxWidgets nor GTK: the dynamic loader's own
// account of every library it starts (LD_DEBUG=libs) names none of them. The system's
// libraries that only some calendars need are opened when one does, and one that is missing
// is said so in the report while the rest is published.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/private_odbc_driver.h"
#include "tests/support/swhost_run.h"
#include "tests/support/temp_folder.h"

namespace {

// The file names of the libraries the loader started, from its LD_DEBUG=libs account.
std::set<std::string> StartedLibraries(const std::string& account) {
    std::set<std::string> started;
    std::istringstream lines(account);
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find("calling init: ");
        if (at == std::string::npos) continue;
        const std::string path = line.substr(at + 14);
        started.insert(path.substr(path.rfind('/') + 1));
    }
    return started;
}

std::vector<std::string> GuiLibraries(const std::set<std::string>& started) {
    std::vector<std::string> gui;
    for (const std::string& name : started)
        for (const char* prefix : {"libwx_", "libgtk-", "libgdk-", "libdayloom_platform_gui"})
            if (name.rfind(prefix, 0) == 0) gui.push_back(name);
    return gui;
}

TEST(HeadlessCommands, LoadNoWindowLibrary) {
    TempFolder folder;
    const std::string project = folder.str() + "/site.swp", site = folder.str() + "/site";
    ASSERT_EQ(0, RunSwhost(folder.path(), {"new", project}).status);
    const std::vector<std::vector<std::string>> commands = {
        {"info"},
        {"settings"},
        {"show", project},
        // German captions, so the report that check prints has no warning.
        {"set", project, "language=de", "buttonTextToday=Heute", "buttonTextMonth=Monat",
         "buttonTextWeek=Woche", "buttonTextDay=Tag", "buttonTextList=Liste"},
        {"events", project},
        {"check", project},
        {"publish", project, site},
        {"publish", folder.str() + "/page", "weekStart=1"},
        {"new", folder.str() + "/other.swp"},
    };
    for (const auto& args : commands) {
        SCOPED_TRACE(args[0]);
        SwhostOutcome run = RunSwhost(folder.path(), args, "export LD_DEBUG=libs;");
        EXPECT_EQ(0, run.status) << run.err;
        const std::set<std::string> started = StartedLibraries(run.err);
        EXPECT_TRUE(started.count("Dayloom.swx64")) << "the account names what was loaded";
        EXPECT_EQ(std::vector<std::string>{}, GuiLibraries(started));
    }
    // A command that draws does load them, so the account would show them.
    SwhostOutcome preview =
        RunSwhost(folder.path(), {"preview", project, "--png", folder.str() + "/p.png"},
                  "export LD_DEBUG=libs;");
    EXPECT_EQ(0, preview.status) << preview.err;
    EXPECT_FALSE(GuiLibraries(StartedLibraries(preview.err)).empty());
}

bool StartedOneOf(const std::set<std::string>& started, const std::string& prefix) {
    for (const std::string& name : started)
        if (name.rfind(prefix, 0) == 0) return true;
    return false;
}

// A plain calendar's publish starts none of the system's libraries that only some calendars
// need; each is opened, and works, when a calendar does need it.
TEST(HeadlessCommands, OpenEachSystemLibraryOnlyWhenItIsNeeded) {
    TempFolder folder;
    const std::string project = folder.str() + "/site.swp", site = folder.str() + "/site";
    ASSERT_EQ(0, RunSwhost(folder.path(), {"new", project}).status);
    const std::string mdb = std::string(DAYLOOM_FIXTURES_DIR) + "/access/events.mdb";
    struct Case {
        const char* what;
        std::vector<std::string> setup;  // a swhost command run first, if any
        std::vector<std::string> command;
        const char* library;  // the prefix of the library's file name
        bool needed;
        const char* output;  // what the command says when the library did its part
    };
    const Case cases[] = {
        {"plain events", {}, {"publish", project, site}, "libical", false, "events read"},
        {"plain events", {}, {"publish", project, site}, "libicu", false, "events read"},
        {"plain events", {}, {"publish", project, site}, "libodbc", false, "events read"},
        {"plain events", {}, {"publish", project, site}, "libpng", false, "events read"},
        {"a repeating event",
         {"events", project, "add", "title=Training", "start=2027-03-02",
          "repeat=FREQ=WEEKLY COUNT=5"},
         {"publish", project, site},
         "libical",
         true,
         "repeats"},
        {"a language the captions are not in",
         {"set", project, "language=de"},
         {"check", project},
         "libicu",
         true,
         "German"},
        {"an Access table",
         {"set", project, "dataSource=3", "localFilePath=" + mdb, "accessTable=Events"},
         {"check", project},
         "libodbc",
         true,
         "rows read"},
        {"a picture", {}, {"info", "--bitmap", folder.str() + "/toolbar.png"}, "libpng", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.library);
        if (!c.setup.empty()) {
            SwhostOutcome setup = RunSwhost(folder.path(), c.setup);
            ASSERT_EQ(0, setup.status) << setup.err;
        }
        // check's status tells whether it warned, which some of these calendars do.
        SwhostOutcome run = RunSwhost(folder.path(), c.command, "export LD_DEBUG=libs;");
        if (c.command[0] != "check") {
            EXPECT_EQ(0, run.status) << run.err;
        }
        const std::set<std::string> started = StartedLibraries(run.err);
        ASSERT_TRUE(started.count("Dayloom.swx64")) << "the account names what was loaded";
        EXPECT_EQ(c.needed, StartedOneOf(started, c.library));
        EXPECT_NE(std::string::npos, (run.out + run.err).find(c.output)) << run.out << run.err;
    }
    EXPECT_TRUE(std::filesystem::file_size(folder.path() / "toolbar.png") > 0);
}

// The library alone, without its window part beside it: publishing works, and drawing says
// which file is missing.
TEST(HeadlessCommands, ALibraryWithoutItsWindowPartPublishesAndSaysWhatIsMissing) {
    TempFolder folder;
    const std::filesystem::path library = folder.path() / "Dayloom.swx64";
    std::filesystem::copy_file(DAYLOOM_LIBRARY_FILE, library);
    SwhostOutcome publish = RunSwhost(
        folder.path(), {"--library", library.string(), "publish", folder.str() + "/site"});
    EXPECT_EQ(0, publish.status) << publish.err;
    SwhostOutcome preview = RunSwhost(folder.path(), {"--library", library.string(), "preview",
                                                      "--png", folder.str() + "/p.png"});
    EXPECT_NE(
        std::string::npos,
        preview.err.find("Dayloom cannot open its windows: " + folder.str() + "/Dayloom.gui.so"))
        << preview.err;
}

// A library taken away (a folder on LD_LIBRARY_PATH holds a file of its name that is no
// library, or for libical a stub lacking all but its first function): swhost names what is
// missing, the first missing function for the stub, where the report speaks of the feature
// that needs it, and publishes the rest; libical no longer ends the process.
TEST(HeadlessCommands, AMissingLibraryIsReportedAndTheRestIsPublished) {
    REQUIRE_ACCESS_DRIVER();
    const std::string mdb = std::string(DAYLOOM_FIXTURES_DIR) + "/access/events.mdb";
    const std::string ics = std::string(DAYLOOM_FIXTURES_DIR) + "/published/inputs/events.ics";
    const std::vector<std::vector<std::string>> repeatsAndFiles = {
        {"events", "@", "add", "title=Training", "start=2024-03-05", "repeat=weekly on tu"},
        {"set", "@", "navigation=prev,next today subscribe"},
        {"calendars", "@", "add", "Home", "--id", "file"},
        {"set", "@", "--calendar", "file", "dataSource=ics-file", "localFilePath=" + ics}};
    struct Case {
        const char* what;
        std::string soname;
        bool stub;  // the stub libical, else a file that is no library
        std::vector<std::vector<std::string>> setup;  // run with every library there
        std::vector<std::string> command;
        int status;
        std::string library;  // as the lines name it
        std::vector<std::string> says;  // each followed by "<library> cannot be used (<why>)"
    };
    const Case cases[] = {
        {"a libical that lacks a function", DAYLOOM_LIBICAL_SONAME, true, repeatsAndFiles,
         {"publish", "@", "site"}, 0, "libical",
         {"event 13 \"Training\": rrule \"FREQ=WEEKLY;BYDAY=TU\" does not read: ",
          "navigation: the subscribe button offers the calendar's file, which is written "
          "with libical, and ",
          "localFilePath: '" + ics + "' cannot be read: "}},
        {"no libical", DAYLOOM_LIBICAL_SONAME, false, repeatsAndFiles, {"publish", "@", "site"}, 0,
         "libical", {"event 13 \"Training\": rrule \"FREQ=WEEKLY;BYDAY=TU\" does not read: "}},
        {"no libical for a new repeat", DAYLOOM_LIBICAL_SONAME, false, {},
         {"events", "@", "add", "title=Club", "start=2024-03-05", "repeat=weekly"}, 2, "libical",
         {"repeat=\"weekly\": "}},
        {"no ODBC driver manager", "libodbc.so.2", false,
         {{"set", "@", "dataSource=access-file", "localFilePath=" + mdb, "accessTable=Events"}},
         {"publish", "@", "site"}, 0, "the ODBC driver manager",
         {"localFilePath: cannot open the database: "}},
        {"no ICU", DAYLOOM_ICU_SONAME, false, {{"set", "@", "language=de"}}, {"publish", "@", "site"},
         0, "ICU", {"language: the language is named by its code: "}},
        {"no libpng", DAYLOOM_PNG_SONAME, false, {}, {"info", "--bitmap", "toolbar.png"}, 1,
         "libpng", {"toolbar.png': "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string project = folder.str() + "/site.swp";
        auto resolved = [&](std::vector<std::string> args) {
            for (std::string& arg : args) {
                if (arg == "@") arg = project;
                else if (arg == "site" || arg == "toolbar.png") arg = folder.str() + "/" + arg;
            }
            return args;
        };
        ASSERT_EQ(0, RunSwhost(folder.path(), {"new", project, "Home"}).status);
        ASSERT_EQ(0, RunSwhost(folder.path(), {"calendars", project, "add", "Home"}).status);
        for (const auto& step : c.setup) {
            SwhostOutcome setup = RunSwhost(folder.path(), resolved(step));
            ASSERT_EQ(0, setup.status) << setup.err;
        }
        const std::filesystem::path taken = folder.path() / "taken";
        std::filesystem::create_directory(taken);
        if (c.stub)
            std::filesystem::copy_file(DAYLOOM_STUB_LIBICAL, taken / c.soname);
        else
            folder.Write("taken/" + c.soname, "no library");
        SwhostOutcome run = RunSwhost(folder.path(), resolved(c.command),
                                      "export LD_LIBRARY_PATH=" + ShellQuote(taken.string()) + ";");
        EXPECT_EQ(c.status, run.status) << run.err;
        const std::string said = run.out + run.err;
        const std::string why = c.library + " cannot be used (" + (taken / c.soname).string() + ": " +
                                (c.stub ? "undefined symbol: ical_set_unknown_token_handling_setting)"
                                        : "");
        for (const std::string& line : c.says)
            EXPECT_NE(std::string::npos, said.find(line + why)) << line + why << "\n" << said;
        if (c.command[0] != "publish") continue;
        EXPECT_TRUE(std::filesystem::exists(folder.path() / "site" / "index.html"));
        // Without libical no calendar file is written, and the page draws no repeats.
        for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "site"))
            EXPECT_NE(".ics", entry.path().extension()) << entry.path();
        if (c.library == "libical") {
            EXPECT_EQ(std::string::npos,
                      ReadFileBytes(folder.path() / "site" / "index.html").find("rrule:"));
        }
    }
}

}  // namespace
