#include "output/server_events.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/extension.h"
#include "output/page_words.h"
#include "output/server_budget.h"
#include "tests/support/text_assertions.h"

namespace {

// The line above a calendar whose events were read in part, in English.
const std::string kSomeEventsLine = ToUtf8(PageWordIn(u"en", PageWord::SomeEventsMissing));

CString Block(const CSitewrightExtension& calendar) {
    CString script;
    AppendServerPrint(calendar, script);
    return script;
}

// The line of the block that starts with `prefix`, or "" when there is none.
std::string LineStartingWith(const CString& block, const std::string& prefix) {
    // rfind with position 0 can match only at the start of the line, so it is a plain "starts
    // with" test. The first matching line wins.
    for (const std::string& line : CrLfLines(block.view()))
        if (line.rfind(prefix, 0) == 0) return line;
    return {};
}

// The block around its reader: PHP from the first line, the helpers the reader calls, and the
// script line that prints the events.
TEST(ServerEventsBlock, EveryBlockPrintsTheEventsItsReaderLeaves) {
    struct Case {
        int source;
        const char* reader;  // the line that fills $events
        std::vector<const char*> helpers;
    } cases[] = {
        // A file's reader is a function, so that the file can be read again.
        {CsvOnline,
         "   $events = function () { return dayloom_csv_events('data/events.csv', ','); };",
         {"dayloom_print_events", "dayloom_open_text", "dayloom_csv_events"}},
        {JsonOnline,
         "   $events = function () { return dayloom_json_events('data/events.csv'); };",
         {"dayloom_print_events", "dayloom_open_text", "dayloom_json_events"}},
        {MySqlOnline,
         "   $events = dayloom_mysql_events($mysql_host, $mysql_user, $mysql_password, "
         "$mysql_database, $sql, (int)'5', (int)'10');",
         {"dayloom_print_events", "dayloom_mysql_events"}},
    };
    const std::string print = "      var events = <?php dayloom_print_events($events, '$ID$', '" +
                              std::string(kSomeEventsLine) + "', " +
                              std::to_string(kServerEventLimit) + ", " +
                              std::to_string(kServerReadSeconds) + ", " +
                              std::to_string(kServerMemoryPercent) + "); ?>;";
    for (const Case& c : cases) {
        CSitewrightExtension calendar;
        calendar.dataSource = c.source;
        calendar.onlineFilePath = u"data/events.csv";
        calendar.csvSeparator = u",";
        const std::vector<std::string> lines = CrLfLines(Block(calendar).view());
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ("<?php", lines[0]);
        EXPECT_EQ(c.reader, LineStartingWith(Block(calendar), "   $events = ")) << c.source;
        EXPECT_EQ("?>", lines[lines.size() - 2]);
        EXPECT_EQ(print, lines.back());
        std::string declared;
        for (const std::string& line : lines)
            if (line.rfind("   if (!function_exists('", 0) == 0) declared += line.substr(25) + " ";
        std::string expected;
        for (const char* helper : c.helpers) expected += std::string(helper) + "')) ";
        EXPECT_EQ(expected, declared) << c.source;
    }
}

TEST(ServerEventsBlock, CsvSeparatorIsTheFirstCharacterOrSemicolon) {
    struct Case {
        const char16_t* separator;
        const char* argument;
    } cases[] = {
        // clang-format off
        {u",", "','"},
        {u"", "';'"},
        {u";,", "';'"},   // only the first character counts
        {u"\t", "'\t'"},
        {u"'", "'\\''"},  // escaped, or the page would not parse
        {u"\\", "'\\\\'"},
        {u"\u00a7;", "'\xC2\xA7'"},  // the page is UTF-8
        {u"\U0001F600;", "'\xF0\x9F\x98\x80'"},  // both halves of the pair
        // clang-format on
    };
    for (const Case& c : cases) {
        CSitewrightExtension calendar;
        calendar.dataSource = CsvOnline;
        calendar.onlineFilePath = u"e.csv";
        calendar.csvSeparator = c.separator;
        EXPECT_EQ("   $events = function () { return dayloom_csv_events('e.csv', " +
                      std::string(c.argument) + "); };",
                  LineStartingWith(Block(calendar), "   $events = "))
            << "separator '" << ToUtf8(c.separator) << "'";
    }
}

// Finds the host line wherever it stands and compares four lines from there, so the settings must
// follow each other in this order with nothing between them.
TEST(ServerEventsBlock, MySqlSettingsComeFirst) {
    CSitewrightExtension calendar;
    calendar.dataSource = MySqlOnline;
    calendar.mysqlHost = u"db.example.org";
    calendar.mysqlUser = u"calendar";
    calendar.mysqlPassword = u"secret";
    calendar.mysqlDatabase = u"site";
    const std::vector<std::string> lines = CrLfLines(Block(calendar).view());
    auto start = std::find(lines.begin(), lines.end(), "   $mysql_host = 'db.example.org';");
    // Ends the test when the host line is absent, before a range is built from the iterator.
    ASSERT_NE(lines.end(), start);
    EXPECT_EQ((std::vector<std::string>{
                  "   $mysql_host = 'db.example.org';", "   $mysql_user = 'calendar';",
                  "   $mysql_password = 'secret';", "   $mysql_database = 'site';"}),
              std::vector<std::string>(start, start + 4));
}

TEST(ServerEventsBlock, MySqlQueryEndsWithTheTableAndTheFilter) {
    // The query joins date and time columns into the two values a calendar event needs: 2024-03-12
    // and 10:00:00 give 2024-03-12T10:00:00. An end time without an end date takes the start date,
    // and with neither the end is an empty text.
    const std::string select =
        "   $sql = \"SELECT *, name, color, url, IF(starttime IS NULL, startdate, CONCAT(startdate, "
        "'T', "
        "starttime)) AS start, IF(enddate IS NULL, IF(endtime IS NULL, '', CONCAT(startdate, "
        "'T', endtime)), IF(endtime IS NULL, enddate, CONCAT(enddate, 'T', endtime))) AS end "
        "FROM ";
    // The ending holds what follows FROM, up to the closing quote and semicolon of the PHP
    // statement. An empty filter must add no WHERE.
    struct Case {
        const char16_t* table;
        const char16_t* filter;
        std::string ending;
    } cases[] = {
        {u"events", u"", "`events`\";"},
        {u"events", u"category = 2", "`events` WHERE category = 2\";"},
        {u"my events", u"", "`my events`\";"},
        {u"odd`name", u"", "`odd``name`\";"},  // a backtick doubled inside the quoted name
        {u"", u"", "``\";"},
        // the query is a double-quoted PHP literal: no escape sequence, no variable
        {u"ev", u"note = \"x$y\\\"", "`ev` WHERE note = \\\"x\\$y\\\\\\\"\";"},
    };
    for (const Case& c : cases) {
        CSitewrightExtension calendar;
        calendar.dataSource = MySqlOnline;
        calendar.mysqlTable = c.table;
        calendar.mysqlFilter = c.filter;
        EXPECT_EQ(select + c.ending, LineStartingWith(Block(calendar), "   $sql = "))
            << "table '" << ToUtf8(c.table) << "', filter '" << ToUtf8(c.filter) << "'";
    }
}

TEST(ServerEventsBlock, SingleQuotedSettingsAreEscaped) {
    CSitewrightExtension calendar;
    calendar.dataSource = MySqlOnline;
    calendar.mysqlHost = u"h\\";
    calendar.mysqlUser = u"o'brien";
    calendar.mysqlPassword = u"p\\'w$\"";
    calendar.mysqlDatabase = u"d`b";
    CString block = Block(calendar);
    EXPECT_EQ("   $mysql_host = 'h\\\\';", LineStartingWith(block, "   $mysql_host"));
    EXPECT_EQ("   $mysql_user = 'o\\'brien';", LineStartingWith(block, "   $mysql_user"));
    EXPECT_EQ("   $mysql_password = 'p\\\\\\'w$\"';",
              LineStartingWith(block, "   $mysql_password"));
    EXPECT_EQ("   $mysql_database = 'd`b';", LineStartingWith(block, "   $mysql_database"));

    calendar.dataSource = JsonOnline;
    calendar.onlineFilePath = u"C:\\it's.json";
    EXPECT_EQ("   $events = function () { return dayloom_json_events('C:\\\\it\\'s.json'); };",
              LineStartingWith(Block(calendar), "   $events = "));
}

TEST(ServerEventsBlock, SitsBetweenTheScriptOpeningAndTheCalendar) {
    for (int source : {int{CsvOnline}, int{MySqlOnline}, int{JsonOnline}}) {
        CSitewrightExtension calendar;
        calendar.dataSource = source;
        CString block;
        AppendServerEvents(calendar, block);
        CString header = calendar.GetHeaderHtml();
        const std::u16string before =
            u"   document.addEventListener('DOMContentLoaded', function()\r\n   {\r\n";
        // The events read on the server may have details: their set-up follows the events.
        const std::u16string after = u"      var details = DayloomDetails(\r\n";
        EXPECT_NE(std::u16string::npos, header.str().find(before + block.str() + after))
            << "source " << source;
    }
}

// The answer file lives in the calendar's folder beside its iCalendar files and reads the
// settings' paths from the page's folder: it has to find its way back there.
TEST(ServerEventsBlock, AnAnswerFileWhereItsWayBackToThePageIsKnown) {
    const struct {
        const char16_t* folder;  // of the iCalendar files, as the page reaches it
        const char16_t* back;    // nullptr: the page prints every event itself
    } cases[] = {
        {u"", u".."},         {u".", u".."},
        {u"ics", u"../.."},   {u"ics/", u"../.."},
        {u"a/b", u"../../.."},
        {u"../ics", nullptr}, {u"/var/www", nullptr},
        {u"a/../b", nullptr}, {u"a//b", nullptr},
    };
    for (const auto& c : cases) {
        CString way;
        EXPECT_EQ(c.back != nullptr, ServerAnswerBack(c.folder, way)) << ToUtf8(c.folder);
        if (c.back) {
            EXPECT_EQ(ToUtf8(c.back), way.ToUtf8()) << ToUtf8(c.folder);
        }

        CSitewrightExtension calendar;
        calendar.dataSource = CsvOnline;
        calendar.onlineFilePath = u"events.csv";
        calendar.publishFolders.Add(CString(u"ics|") + c.folder);
        CString page;
        AppendServerEvents(calendar, page);
        const std::string answer = ServerAnswerText(calendar);
        // Either the page asks the answer file, or it reads the file itself: never both.
        EXPECT_EQ(c.back != nullptr, !answer.empty()) << ToUtf8(c.folder);
        EXPECT_EQ(c.back == nullptr, page.Find(u"dayloom_csv_events('events.csv'") >= 0)
            << ToUtf8(c.folder);
        if (c.back) {
            EXPECT_NE(std::string::npos,
                      answer.find("chdir(__DIR__ . '/' . '" + ToUtf8(c.back) + "');"));
        }
    }
}

TEST(ServerEventsBlock, OtherSourcesWriteNothing) {
    // int{} gives the entries one common type, which the braced list needs. The last two are bare
    // numbers, to show that the choice of source falls through to no output.
    for (int source : {int{CsvLocal}, int{AccessLocal}, int{NoSource}, 6, -1}) {
        CSitewrightExtension calendar;
        calendar.dataSource = source;
        EXPECT_TRUE(Block(calendar).IsEmpty()) << "source " << source;
    }
}

}  // namespace
