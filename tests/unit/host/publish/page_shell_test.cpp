// The page shell swhost writes around the calendars: its language, from the project's site
// language, and a viewport for phones; and a default calendar's page otherwise as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/swhost_run.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps CR LF as stored, which the byte comparisons depend on. A file that can't be
// opened reads as an empty string, so it shows up as a failed comparison or search in the caller.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the one place of from in text.
void ReplaceOnce(std::string& text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    ASSERT_NE(std::string::npos, at) << from;
    // Searching again from at + 1 proves the match is the only one, so the edit can't land on the
    // wrong place.
    ASSERT_EQ(std::string::npos, text.find(from, at + 1)) << from;
    text.replace(at, from.size(), to);
}

class PageShell : public testing::Test {
protected:
    // Pins the day to the one in the fixture's name, so the published page doesn't change with the
    // clock.
    void SetUp() override { setenv("DAYLOOM_TODAY", "2024-03-05", 1); }
    void TearDown() override { unsetenv("DAYLOOM_TODAY"); }
    SwhostOutcome Run(const std::vector<std::string>& args) {
        return RunSwhost(folder_.path(), args);
    }

    TempFolder folder_;
    // Built from folder_, so it must stay declared after it: members are initialised in
    // declaration order.
    fs::path project_ = folder_.path() / "site.swp";
};

TEST_F(PageShell, ADefaultCalendarKeepsItsBytesButForLanguageViewportAndNarrowScreens) {
    std::string expected = ReadFile(DAYLOOM_FIXTURES_DIR "/pages/default-calendar-2024-03-05.html");
    ReplaceOnce(expected, "<html>\r\n", "<html lang=\"en\">\r\n");
    ReplaceOnce(expected, "<meta charset=\"utf-8\">\r\n",
                "<meta charset=\"utf-8\">\r\n<meta name=\"viewport\" content=\"width=device-width, "
                "initial-scale=1\">\r\n");
    const fs::path site = folder_.path() / "site";
    SwhostOutcome run = Run({"publish", site.string()});
    ASSERT_EQ(0, run.status) << run.err;
    // The narrow-screen rule (pinned by the stylesheet's test) ends the style element.
    std::string page = ReadFile(site / "index.html");
    const size_t rule = page.find("@media (max-width: 640px)\r\n{\r\n");
    // If the rule is missing, this search starts at npos and also gives npos, so the one assertion
    // below covers both.
    const size_t end = page.find("}\r\n}\r\n</style>\r\n", rule);
    ASSERT_NE(std::string::npos, end) << page;
    // The 6 is the length of "}\r\n}\r\n": both closing braces go and "</style>" stays.
    page.erase(rule, end + 6 - rule);
    EXPECT_EQ(expected, page);
}

TEST_F(PageShell, TheSiteLanguageIsAProjectSettingEveryPageTakes) {
    ASSERT_EQ(0, Run({"new", project_.string()}).status);
    const std::string fresh = ReadFile(project_);
    // "en" must come last: the comparisons with fresh after this loop need the project back at its
    // initial language.
    for (const char* tag : {"de-CH", "zh-Hant-TW", "es-419", "en"}) {
        SwhostOutcome set = Run({"set", project_.string(), "--site-language", tag});
        ASSERT_EQ(0, set.status) << tag << "\n" << set.err;
        SwhostOutcome show = Run({"show", project_.string()});
        // The line breaks on both sides make the whole line match, so a longer tag can't pass for
        // a shorter one.
        EXPECT_NE(std::string::npos, show.out.find("\nsite language " + std::string(tag) + "\n"))
            << show.out;
        // Each tag gets its own folder, so no page from an earlier round can satisfy the check.
        const fs::path site = folder_.path() / tag;
        ASSERT_EQ(0, Run({"publish", project_.string(), site.string()}).status);
        for (const char* page : {"index.html", "events.html", "about/team.html"})
            EXPECT_NE(std::string::npos,
                      ReadFile(site / page).find("<html lang=\"" + std::string(tag) + "\">"))
                << tag << " " << page;
    }
    EXPECT_EQ(fresh, ReadFile(project_)) << "an English site keeps the project's bytes";

    // A tag goes into the page as it is, so only a language tag's letters, digits and "-".
    for (const char* bad : {"de_CH", "", "e", "deutschland", "de-", "-de", "de--CH", "1de",
                            "en\" onload=\"x", "de-abcdefghi"}) {
        SwhostOutcome set = Run({"set", project_.string(), "--site-language", bad});
        EXPECT_EQ(2, set.status) << bad;
        EXPECT_NE(std::string::npos, set.err.find("needs a language tag")) << set.err;
        // A refused tag must leave the project file untouched, not just return status 2.
        EXPECT_EQ(fresh, ReadFile(project_)) << bad;
    }
}

}  // namespace
