// swhost loses no edit: runs at once, projects reached through links, saves that were killed.
// A disk that fills up: tests/host/full_disk_test.cpp.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/swhost_run.h"
#include "tests/support/fixed_date.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The members are built from top to bottom, and project_ is made from folder_.path(), so folder_
// must stay declared before it.
class ProjectEdits : public testing::Test {
protected:
    SwhostOutcome Run(const std::vector<std::string>& args, const std::string& shell = "") {
        return RunSwhost(folder_.path(), args, shell);
    }
    void New(const fs::path& project) { ASSERT_EQ(0, Run({"new", project.string()}).status); }
    // ASSERT_EQ needs a function that returns void, so a failed run is recorded with EXPECT_EQ
    // here and the output is returned even then.
    std::string Show(const fs::path& project) {
        SwhostOutcome run = Run({"show", project.string()});
        EXPECT_EQ(0, run.status) << run.err;
        return run.out;
    }

    FixedToday today_;  // 5 March 2024, for the swhost runs too
    TempFolder folder_;
    fs::path project_ = folder_.path() / "site.swp";
};

TEST_F(ProjectEdits, SetsRunAtOnceAllLand) {
    const std::vector<std::string> settings = {"buttonTextToday", "buttonTextMonth",
                                               "buttonTextWeek",  "buttonTextDay",
                                               "buttonTextList",  "fontFamily"};
    // Whether two saves overlap depends on timing, so a single round could pass by luck. The
    // project is made anew so that no value of the last round is left in it.
    for (int round = 0; round < 5; ++round) {
        fs::remove(project_);
        New(project_);
        std::vector<std::vector<std::string>> runs;
        for (const std::string& name : settings)
            runs.push_back({"set", project_.string(), name + "=round" + std::to_string(round)});
        std::vector<SwhostOutcome> outcomes = RunSwhostAtOnce(folder_.path(), runs);
        for (const SwhostOutcome& run : outcomes) EXPECT_EQ(0, run.status) << run.err;
        std::string shown = Show(project_);
        // show pads a name to 22 characters and adds a space: fontFamily has 10, so 12 spaces and
        // one more stand before "round0". The closing quote and line end make the value match as a
        // whole.
        for (const std::string& name : settings)
            EXPECT_TRUE(Contains(shown, name + std::string(22 - name.size(), ' ') + " \"round" +
                                            std::to_string(round) + "\"\n"))
                << "round " << round << ": the change of " << name << " was lost";
        // The listing includes names that start with a dot, so a temporary left by one of the six
        // runs would show here.
        EXPECT_EQ(std::vector<std::string>{"site.swp"}, folder_.Listing()) << "round " << round;
    }
}

TEST_F(ProjectEdits, NewRunAtOnceCreatesTheProjectOnce) {
    for (int round = 0; round < 5; ++round) {
        fs::remove(project_);
        // Six equal commands race for one path: the one that creates the file ends with 0, and the
        // other five must end with 1 and say why.
        std::vector<std::vector<std::string>> runs(6, {"new", project_.string()});
        int created = 0;
        for (const SwhostOutcome& run : RunSwhostAtOnce(folder_.path(), runs)) {
            if (run.status == 0) {
                ++created;
            } else {
                EXPECT_EQ(1, run.status);
                EXPECT_TRUE(Contains(run.err, "exists already; nothing was written")) << run.err;
            }
        }
        EXPECT_EQ(1, created) << "round " << round << ": a created project was replaced";
        EXPECT_EQ(std::vector<std::string>{"site.swp"}, folder_.Listing()) << "round " << round;
        Show(project_);
    }
}

TEST_F(ProjectEdits, NewLeavesAnythingAtItsPathAlone) {
    // fs::exists follows links and would find nothing here, yet the name is taken. nowhere.swp
    // must not appear in the listing below either, which would mean the project was written
    // through the link.
    fs::create_symlink("nowhere.swp", folder_.path() / "dangling.swp");
    fs::create_directory(folder_.path() / "folder.swp");
    for (const char* name : {"dangling.swp", "folder.swp"}) {
        SwhostOutcome run = Run({"new", (folder_.path() / name).string()});
        EXPECT_EQ(1, run.status) << name;
        EXPECT_TRUE(Contains(run.err, "exists already")) << name << ": " << run.err;
    }
    EXPECT_EQ((std::vector<std::string>{"dangling.swp", "folder.swp/"}), folder_.Listing());
}

TEST_F(ProjectEdits, AProjectReachedThroughLinksIsSavedIntoTheFileTheyLeadTo) {
    New(project_);
    fs::create_directory(folder_.path() / "elsewhere");
    // The order counts: chain.swp leads to link.swp, which the first pass creates. ../site.swp is
    // resolved from the folder elsewhere, where that link lies.
    struct Case {
        const char* link;
        const char* target;  // as the link holds it
    } cases[] = {
        {"link.swp", "site.swp"},
        {"chain.swp", "link.swp"},
        {"elsewhere/up.swp", "../site.swp"},
        {"absolute.swp", nullptr},  // the project's full path
    };
    for (const Case& c : cases) {
        fs::path link = folder_.path() / c.link;
        fs::create_symlink(c.target ? fs::path(c.target) : project_, link);
        // The value differs for each link, so what an earlier pass saved cannot satisfy the check.
        const std::string value = std::string("via ") + c.link;
        SwhostOutcome run = Run({"set", link.string(), "fontFamily=" + value});
        ASSERT_EQ(0, run.status) << c.link << ": " << run.err;
        // A save that renames its new file onto the given path would replace the link and leave
        // site.swp with the old value.
        EXPECT_TRUE(fs::is_symlink(link)) << c.link << " was replaced by a file";
        EXPECT_TRUE(Contains(Show(project_), "\"" + value + "\"\n")) << c.link;
    }
    EXPECT_EQ((std::vector<std::string>{"absolute.swp", "chain.swp", "elsewhere/",
                                        "elsewhere/up.swp", "link.swp", "site.swp"}),
              folder_.Listing());
}

TEST_F(ProjectEdits, TheNextSaveRemovesTheTemporaryOfASaveThatWasKilled) {
    New(project_);
    const std::string before = ReadFileBytes(project_);
    // Writing past the file size limit kills the process, half way into its temporary file.
    SwhostOutcome killed =
        Run({"set", project_.string(), "buttonTextToday=" + std::string(20000, 'x')}, "ulimit -f 4;");
    // A shell reports a process ended by a signal as 128 plus the signal's number.
    ASSERT_EQ(128 + SIGXFSZ, killed.status) << "the save was not killed: " << killed.err;
    ASSERT_EQ(2u, folder_.Listing().size()) << "no temporary was left behind";
    EXPECT_EQ(before, ReadFileBytes(project_));

    // A temporary of a process that still runs (this one) belongs to a save under way.
    const std::string live = ".site.swp." + std::to_string(getpid()) + ".0.0.tmp";
    // Two temporaries now lie beside the project, and the process id in the name is what tells
    // them apart: the next save must remove the dead one's and keep this one.
    std::ofstream(folder_.path() / live) << "partial";

    SwhostOutcome next = Run({"set", project_.string(), "language=fr"});
    ASSERT_EQ(0, next.status) << next.err;
    EXPECT_EQ((std::vector<std::string>{live, "site.swp"}), folder_.Listing());
    EXPECT_TRUE(Contains(Show(project_), "\"fr\"\n"));
}

}  // namespace
