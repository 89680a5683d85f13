// The commands that open no window load neither wxWidgets nor GTK: the dynamic loader's own
// account of every library it starts (LD_DEBUG=libs) names none of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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

}  // namespace
