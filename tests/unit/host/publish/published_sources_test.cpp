// A site with a calendar of every data source, several calendars on one page and a repeating
// event publishes the bytes kept in tests/fixtures/published: the PHP and the script a page
// carries come out as they did, CR LF and indentation included.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/private_odbc_driver.h"
#include "tests/support/swhost_run.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = fs::path(DAYLOOM_FIXTURES_DIR) / "published";

// The bundles the site gets as they were fetched and checked, not as the fixtures hold them.
const char* const kBundles[] = {"fullcalendar.min.js", "fullcalendar-locales.min.js",
                                "rrule.min.js", "fullcalendar-rrule.min.js", "ical.min.js"};

// The project: which calendar goes where, with which settings; "@" stands for the folder
// that holds the inputs.
struct Calendar {
    const char* page;
    std::vector<std::string> settings;
};

std::vector<Calendar> Calendars(const std::string& inputs, const std::string& access) {
    return {
        {"Own",
         {"language=de", "navigation=prev,next today subscribe",
          "extraOptions=weekNumbers: true // a comment at the end"}},
        {"CsvLocal", {"dataSource=csv-file", "localFilePath=" + inputs + "/events.csv"}},
        {"Access", {"dataSource=access-file", "localFilePath=" + access, "accessTable=Events"}},
        {"IcsFile", {"dataSource=ics-file", "localFilePath=" + inputs + "/events.ics"}},
        {"CsvOnline",
         {"dataSource=csv-online", "onlineFilePath=data/events.csv", "csvSeparator=,"}},
        {"MySql",
         {"dataSource=mysql-online", "mysqlHost=localhost", "mysqlUser=web", "mysqlPassword=it's",
          "mysqlDatabase=club", "mysqlTable=events", "mysqlFilter=startdate >= '2024-01-01'"}},
        {"JsonOnline", {"dataSource=json-online", "onlineFilePath=data/events.json"}},
        {"Feed", {"dataSource=ics-online", "onlineFilePath=https://example.org/club.ics"}},
        {"Feed", {"dataSource=ics-online", "onlineFilePath=webcal://example.org/club.ics"}},
        // Each group of server functions is declared once per page.
        {"Several", {"dataSource=csv-online", "onlineFilePath=data/events.csv"}},
        {"Several",
         {"dataSource=mysql-online", "mysqlHost=db", "mysqlUser=u", "mysqlDatabase=d",
          "mysqlTable=t"}},
        {"Several", {"dataSource=json-online", "onlineFilePath=data/events.json"}},
        {"Several", {"dataSource=ics-online", "onlineFilePath=feeds/club.ics"}},
    };
}

// Every file below folder by its relative path, except swhost's own record of the publish.
std::map<std::string, std::string> Files(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().filename() == ".swhost-published") continue;
        files[fs::relative(entry.path(), folder).generic_string()] = ReadFileBytes(entry.path());
    }
    return files;
}

// An exported calendar file stamps its events with the moment of publishing.
std::string WithoutStamps(std::string text) {
    for (size_t at = 0; (at = text.find("\nDTSTAMP:", at)) != std::string::npos; ++at) {
        const size_t end = text.find_first_of("\r\n", at + 1);
        text.replace(at + 9, end - at - 9, "(stamp)");
    }
    return text;
}

// The first line where two texts part, with its number, for a readable failure.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
    size_t line = 1, start = 0;
    for (size_t i = 0; i < expected.size() && i < actual.size() && expected[i] == actual[i]; ++i)
        if (expected[i] == '\n') ++line, start = i + 1;
    auto lineAt = [&](const std::string& text) {
        return text.substr(start, text.find('\n', start) - start);
    };
    return "line " + std::to_string(line) + ":\n  kept: " + lineAt(expected) +
           "\n  now:  " + lineAt(actual);
}

TEST(PublishedSources, EverySourcePublishesTheKeptBytes) {
    REQUIRE_ACCESS_DRIVER();
    setenv("DAYLOOM_TODAY", "2024-03-05", 1);
    TempFolder folder;
    const std::string project = folder.str() + "/site.swp";
    const std::string inputs = (kFixtures / "inputs").string();
    const std::string access = AccessFixturesDir() + "/events.mdb";
    auto run = [&](std::vector<std::string> args) {
        SwhostOutcome outcome = RunSwhost(folder.path(), args);
        EXPECT_EQ(0, outcome.status) << args[0] << ": " << outcome.err;
    };

    run({"new", project, "Own", "CsvLocal", "Access", "IcsFile", "CsvOnline", "MySql", "JsonOnline",
         "Feed", "Several"});
    int id = 0;
    for (const Calendar& calendar : Calendars(inputs, access)) {
        run({"calendars", project, "add", calendar.page});
        std::vector<std::string> set = {"set", project, "--calendar",
                                        "dayloom" + std::to_string(++id), "--force"};
        set.insert(set.end(), calendar.settings.begin(), calendar.settings.end());
        run(set);
    }
    run({"events", project, "--calendar", "dayloom1", "add", "title=Training", "start=2024-03-05",
         "time=18:00", "endtime=19:30", "repeat=weekly on tu,th until 2024-06-30",
         "except=2024-03-14"});
    const fs::path site = folder.path() / "site";
    run({"publish", project, site.string()});
    unsetenv("DAYLOOM_TODAY");

    std::map<std::string, std::string> now = Files(site);
    for (const char* bundle : kBundles) {
        const std::string name = std::string("scripts/") + bundle;
        ASSERT_TRUE(now.count(name)) << name;
        EXPECT_TRUE(now[name] ==
                    ReadFileBytes(fs::path(DAYLOOM_BUILD_DIR) / "fullcalendar" / bundle))
            << name;
        now.erase(name);
    }
    // Our own scripts, as their sources hold them.
    for (const char* script : {"scripts/dayloom-subscribe.js", "web/js/dayloom-details.js"}) {
        const std::string name = "scripts/" + fs::path(script).filename().string();
        ASSERT_TRUE(now.count(name)) << name;
        EXPECT_TRUE(now[name] == ReadFileBytes(fs::path(DAYLOOM_SOURCE_DIR) / "resources" / script))
            << name;
        now.erase(name);
    }
    const std::map<std::string, std::string> kept = Files(kFixtures / "site");
    std::vector<std::string> keptNames, nowNames;
    for (const auto& [name, bytes] : kept) keptNames.push_back(name);
    for (const auto& [name, bytes] : now) nowNames.push_back(name);
    EXPECT_EQ(keptNames, nowNames);
    bool same = keptNames == nowNames;
    for (const auto& [name, bytes] : kept) {
        if (!now.count(name)) continue;
        const bool calendarFile = name.ends_with(".ics");
        const std::string expected = calendarFile ? WithoutStamps(bytes) : bytes;
        const std::string actual = calendarFile ? WithoutStamps(now[name]) : now[name];
        EXPECT_TRUE(expected == actual)
            << name << " differs at " << FirstDifference(expected, actual);
        same = same && expected == actual;
    }
    if (!same) {
        // Kept for a look, or for the fixtures when the change is meant.
        const fs::path copy = fs::path(DAYLOOM_BUILD_DIR) / "published-sources";
        std::error_code ec;
        fs::remove_all(copy, ec);
        fs::copy(site, copy, fs::copy_options::recursive, ec);
        ADD_FAILURE() << "the site as published now is in " << copy.string();
    }
}

}  // namespace
