#include "output/server_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/extension.h"
#include "tests/support/text_assertions.h"

namespace {

std::u16string Joined(const std::vector<std::u16string>& lines) {
    std::u16string text;
    for (const std::u16string& line : lines) text += line + u"\r\n";
    return text;
}

CString Block(const CSitewrightExtension& calendar) {
    CString script;
    AppendServerEvents(calendar, script);
    return script;
}

// The line of the block that starts with `prefix`, or "" when there is none.
std::string LineStartingWith(const CString& block, const std::string& prefix) {
    for (const std::string& line : CrLfLines(block.view()))
        if (line.rfind(prefix, 0) == 0) return line;
    return {};
}

// clang-format off
const std::vector<std::u16string> kTail = {
    u"   $kept = array();",
    u"   foreach ($events as $event)",
    u"   {",
    u"      if (!is_array($event) && !is_object($event)) continue;",
    u"      $event = (array)$event;",
    u"      foreach ($event as $key => $value)",
    u"      {",
    u"         if ($value === null || ($value === '' && ($key == 'color' || $key == 'url'))) unset($event[$key]);",
    u"      }",
    u"      if (isset($event['url']) && !is_string($event['url'])) unset($event['url']);",
    u"      if (isset($event['url']))",
    u"      {",
    u"         $link = ltrim(str_replace(array(\"\\t\", \"\\n\", \"\\r\"), '', $event['url']), \"\\x00..\\x20\");",
    u"         if (preg_match('/^(javascript|vbscript|data):/i', $link)) unset($event['url']);",
    u"      }",
    u"      $kept[] = (object)$event;",
    u"   }",
    u"   $events = $kept;",
    u"   $events_json = json_encode($events, JSON_UNESCAPED_SLASHES | JSON_HEX_TAG | JSON_HEX_AMP | JSON_INVALID_UTF8_SUBSTITUTE);",
    u"   if ($events_json === false) $events_json = '[]';",
    u"?>",
    u"      var events = <?php echo $events_json; ?>;",
};
// clang-format on

std::vector<std::u16string> WithTail(std::vector<std::u16string> lines) {
    lines.insert(lines.end(), kTail.begin(), kTail.end());
    return lines;
}

TEST(ServerEventsBlock, CsvFileReadsEveryRowIntoTheEventForm) {
    CSitewrightExtension calendar;
    calendar.dataSource = CsvOnline;
    calendar.onlineFilePath = u"data/events.csv";
    calendar.csvSeparator = u",";
    // clang-format off
    EXPECT_U16_EQ(
        Joined(WithTail({
            u"<?php",
            u"   $keys = array('title', 'startdate', 'starttime', 'enddate', 'endtime', 'color', 'url');",
            u"   $events = array();",
            u"   $handle = @fopen('data/events.csv', 'r');",
            u"   while ($handle !== false && ($row = fgetcsv($handle, 0, ',')) !== false) ",
            u"   {",
            u"      $row = array_pad($row, count($keys), '');",
            u"      $event = array();",
            u"      foreach ($keys as $i => $key)",
            u"      {",
            u"         if ($key == 'starttime')",
            u"         {",
            u"            $start_time = trim($row[$i]);",
            u"            if (!empty($start_time))",
            u"            {",
            u"               $event['start'] = $row[array_search('startdate', $keys)] . 'T' . $row[$i];",
            u"            }",
            u"            else",
            u"            {",
            u"               $event['start'] = $row[array_search('startdate', $keys)];",
            u"            }",
            u"         }",
            u"         else",
            u"         if ($key == 'endtime')",
            u"         {",
            u"            $end_time = trim($row[$i]);",
            u"            if (!empty($end_time))",
            u"            {",
            u"               $event['end'] = $row[array_search('enddate', $keys)] . 'T' . $row[$i];",
            u"            }",
            u"            else",
            u"            {",
            u"               $event['end'] = $row[array_search('enddate', $keys)];",
            u"            }",
            u"         }",
            u"         else",
            u"         if ($key != 'startdate' && $key != 'enddate')",
            u"         {",
            u"            $event[$key] = $row[$i];",
            u"         }",
            u"      }",
            u"      array_push($events, $event);",
            u"   }",
            u"   if ($handle !== false) fclose($handle);",
        })),
        Block(calendar));
    // clang-format on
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
        // clang-format on
    };
    for (const Case& c : cases) {
        CSitewrightExtension calendar;
        calendar.dataSource = CsvOnline;
        calendar.csvSeparator = c.separator;
        EXPECT_EQ("   while ($handle !== false && ($row = fgetcsv($handle, 0, " +
                      std::string(c.argument) + ")) !== false) ",
                  LineStartingWith(Block(calendar), "   while ("))
            << "separator '" << ToUtf8(c.separator) << "'";
    }
}

TEST(ServerEventsBlock, MySqlTableIsQueriedWithDatesAndTimesJoined) {
    CSitewrightExtension calendar;
    calendar.dataSource = MySqlOnline;
    calendar.mysqlHost = u"db.example.org";
    calendar.mysqlUser = u"calendar";
    calendar.mysqlPassword = u"secret";
    calendar.mysqlDatabase = u"site";
    calendar.mysqlTable = u"events";
    // clang-format off
    EXPECT_U16_EQ(
        Joined(WithTail({
            u"<?php",
            u"   $mysql_host = 'db.example.org';",
            u"   $mysql_user = 'calendar';",
            u"   $mysql_password = 'secret';",
            u"   $mysql_database = 'site';",
            u"   mysqli_report(MYSQLI_REPORT_OFF);",
            u"   $db = @mysqli_connect($mysql_host, $mysql_user, $mysql_password) or die('SQL QUERY ERROR: ' . mysqli_connect_error());",
            u"   mysqli_select_db($db, $mysql_database) or die('SQL QUERY ERROR: ' . mysqli_error($db));",
            u"   mysqli_set_charset($db, 'utf8mb4') or die('SQL QUERY ERROR: ' . mysqli_error($db));",
            u"   $sql = \"SELECT name, color, url, IF(starttime IS NULL, startdate, CONCAT(startdate, 'T', starttime)) AS start, IF(enddate IS NULL, '', IF(endtime IS NULL, enddate, CONCAT(enddate, 'T', endtime))) AS end FROM `events`\";",
            u"   $result = mysqli_query($db, $sql) or die('SQL QUERY ERROR: ' . mysqli_error($db));",
            u"   $events = array();",
            u"   while ($row = mysqli_fetch_array($result, MYSQLI_ASSOC))",
            u"   {",
            u"      $event = array(",
            u"      'title' => $row['name'],",
            u"      'start' => $row['start'],",
            u"      'end' => $row['end'],",
            u"      'color' => $row['color'],",
            u"      'url' => $row['url']);",
            u"      $events[] = $event;",
            u"   }",
            u"   mysqli_close($db);",
        })),
        Block(calendar));
    // clang-format on
}

TEST(ServerEventsBlock, MySqlQueryEndsWithTheTableAndTheFilter) {
    const std::string select =
        "   $sql = \"SELECT name, color, url, IF(starttime IS NULL, startdate, CONCAT(startdate, "
        "'T', "
        "starttime)) AS start, IF(enddate IS NULL, '', IF(endtime IS NULL, enddate, "
        "CONCAT(enddate, "
        "'T', endtime))) AS end FROM ";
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

TEST(ServerEventsBlock, JsonDocumentIsDecodedAndEncodedAgain) {
    CSitewrightExtension calendar;
    calendar.dataSource = JsonOnline;
    calendar.onlineFilePath = u"events.json";
    EXPECT_U16_EQ(Joined(WithTail({
                      u"<?php",
                      u"   $events_json = @file_get_contents('events.json');",
                      u"   $events = is_string($events_json) ? "
                      u"json_decode(preg_replace('/^\\xEF\\xBB\\xBF/', '', $events_json)) : null;",
                      u"   if (!is_array($events)) $events = array();",
                  })),
                  Block(calendar));
    // clang-format on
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
    EXPECT_EQ("   $events_json = @file_get_contents('C:\\\\it\\'s.json');",
              LineStartingWith(Block(calendar), "   $events_json"));
}

TEST(ServerEventsBlock, SitsBetweenTheScriptOpeningAndTheCalendar) {
    for (int source : {int{CsvOnline}, int{MySqlOnline}, int{JsonOnline}}) {
        CSitewrightExtension calendar;
        calendar.dataSource = source;
        CString block = Block(calendar);
        CString header = calendar.GetHeaderHtml();
        const std::u16string before =
            u"   document.addEventListener('DOMContentLoaded', function()\r\n   {\r\n";
        const std::u16string after = u"      var calendarEl = document.getElementById('$ID$');\r\n";
        EXPECT_NE(std::u16string::npos, header.str().find(before + block.str() + after))
            << "source " << source;
    }
}

TEST(ServerEventsBlock, OtherSourcesWriteNothing) {
    for (int source : {int{CsvLocal}, int{AccessLocal}, int{NoSource}, 6, -1}) {
        CSitewrightExtension calendar;
        calendar.dataSource = source;
        EXPECT_TRUE(Block(calendar).IsEmpty()) << "source " << source;
    }
}

}  // namespace
