// A project saved before events could repeat: it publishes the same bytes and saves the same
// record; a repeating event's two fields survive loading and saving.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/page_shell_additions.h"
#include "tests/support/swhost_run.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

class OldProject : public testing::Test {
protected:
    void SetUp() override {
        setenv("DAYLOOM_TODAY", "2024-03-05", 1);
        fs::copy_file(kFixtures / "before-repeats.swp", project_);
    }
    void TearDown() override { unsetenv("DAYLOOM_TODAY"); }
    SwhostOutcome Run(const std::vector<std::string>& args) {
        return RunSwhost(folder_.path(), args);
    }

    const fs::path kFixtures = fs::path(DAYLOOM_FIXTURES_DIR) / "projects";
    TempFolder folder_;
    fs::path project_ = folder_.path() / "site.swp";
};

// before-repeats.sha256 holds the hashes of the site the project published then (swhost's own
// record of a publish, .swhost-published, is not the calendar's); one of its events has a text
// after the seventh "|", which every reader ignored.
TEST_F(OldProject, PublishesTheSameBytesAndSavesTheSameRecord) {
    const fs::path site = folder_.path() / "site";
    SwhostOutcome publish = Run({"publish", project_.string(), site.string()});
    ASSERT_EQ(0, publish.status) << publish.err;
    // Every page has since gained the shell's language and viewport and the narrow-screen
    // rule, which the page shell's own test pins; all else must be as it was.
    for (const auto& entry : fs::recursive_directory_iterator(site)) {
        if (entry.path().extension() != ".html") continue;
        std::ostringstream page;
        page << std::ifstream(entry.path(), std::ios::binary).rdbuf();
        const std::string now = page.str();
        EXPECT_NE(now, WithoutShellAdditions(now)) << entry.path();
        std::ofstream(entry.path(), std::ios::binary | std::ios::trunc) << WithoutShellAdditions(now);
    }
    const std::string command = "cd " + ShellQuote(site.string()) +
                                " && find . -type f ! -name .swhost-published | LC_ALL=C sort | xargs sha256sum > " +
                                ShellQuote((folder_.path() / "now.sha256").string());
    ASSERT_EQ(0, std::system(command.c_str()));
    EXPECT_EQ(ReadFileBytes(kFixtures / "before-repeats.sha256"),
              ReadFileBytes(folder_.path() / "now.sha256"));
    EXPECT_FALSE(fs::exists(site / "scripts" / "rrule.min.js"));

    // A setting set to its value and an event edited to its title: the file as it was.
    ASSERT_EQ(0, Run({"set", project_.string(), "language=de"}).status);
    ASSERT_EQ(0, Run({"events", project_.string(), "edit", "2", "title=Meeting"}).status);
    EXPECT_EQ(ReadFileBytes(kFixtures / "before-repeats.swp"), ReadFileBytes(project_));
}

TEST_F(OldProject, ARepeatingEventsFieldsSurviveLoadAndSave) {
    ASSERT_EQ(0, Run({"events", project_.string(), "add", "title=Club", "start=2024-03-05",
                      "repeat=FREQ=WEEKLY;BYDAY=TU", "except=2024-03-12"})
                     .status);
    const std::string before = ReadFileBytes(project_);
    ASSERT_EQ(0, Run({"set", project_.string(), "language=de"}).status);
    EXPECT_EQ(before, ReadFileBytes(project_));
    SwhostOutcome show = Run({"show", project_.string()});
    EXPECT_NE(std::string::npos,
              show.out.find("Club|2024-03-05||||||FREQ=WEEKLY;BYDAY=TU|2024-03-12"))
        << show.out;
}

}  // namespace
