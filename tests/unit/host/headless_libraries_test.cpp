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
