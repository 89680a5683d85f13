#include "core/extension.h"
#include "output/php_literal.h"
#include "output/server_blocks.h"

namespace {

// Every column first, so that a table's rrule and exdate come along; the named ones after
// it take their places.
const char16_t kSelect[] =
    u"SELECT *, name, color, url, IF(starttime IS NULL, startdate, CONCAT(startdate, 'T', "
    u"starttime)) AS start, IF(enddate IS NULL, IF(endtime IS NULL, '', CONCAT(startdate, 'T', "
    u"endtime)), IF(endtime IS NULL, enddate, CONCAT(enddate, 'T', endtime))) AS end FROM ";

void AppendAssignment(CString& script, const char16_t* variable, const CString& value) {
    script += CString(u"   $") + variable + u" = '" + PhpSingleQuoted(value) + u"';\r\n";
}

}  // namespace

// Reporting is switched off so that every PHP version from 7.4 returns false instead of
// throwing (8.1 and later throw by default); the "@" keeps the connect warning out of the
// script. A failure does not end the page: the visitor reads the server's message in the
// calendar's place.
void AppendMySqlReader(const CSitewrightExtension& calendar, CString& script) {
    AppendAssignment(script, u"mysql_host", calendar.mysqlHost);
    AppendAssignment(script, u"mysql_user", calendar.mysqlUser);
    AppendAssignment(script, u"mysql_password", calendar.mysqlPassword);
    AppendAssignment(script, u"mysql_database", calendar.mysqlDatabase);
    // The server must receive the filter exactly as typed: the whole query is one PHP literal.
    CString sql = CString(kSelect) + u"`" + MySqlBacktickName(calendar.mysqlTable) + u"`";
    if (!calendar.mysqlFilter.IsEmpty()) sql += u" WHERE " + calendar.mysqlFilter;
    script += u"   $sql = \"" + PhpDoubleQuoted(sql) + u"\";\r\n";
    // clang-format off
    AppendLines(script, {
        u"   $events = array();",
        u"   $events_error = null;",
        u"   mysqli_report(MYSQLI_REPORT_OFF);",
        u"   $db = @mysqli_connect($mysql_host, $mysql_user, $mysql_password);",
        u"   if (!$db) $events_error = mysqli_connect_error();",
        u"   else if (!mysqli_select_db($db, $mysql_database) || !mysqli_set_charset($db, 'utf8mb4')) $events_error = mysqli_error($db);",
        u"   $result = $events_error === null ? mysqli_query($db, $sql) : false;",
        u"   if ($events_error === null && !$result) $events_error = mysqli_error($db);",
        u"   while ($result && ($row = mysqli_fetch_array($result, MYSQLI_ASSOC)))",
        u"   {",
        u"      $event = array(",
        u"      'title' => $row['name'],",
        u"      'start' => $row['start'],",
        u"      'end' => $row['end'],",
        u"      'color' => $row['color'],",
        u"      'url' => $row['url']);",
        u"      if (isset($row['rrule'])) $event['rrule'] = $row['rrule'];",
        u"      if (isset($row['exdate'])) $event['exdate'] = $row['exdate'];",
        u"      $events[] = $event;",
        u"   }",
        u"   if ($db) mysqli_close($db);",
        u"   if ($events_error !== null) dayloom_print_message('$ID$', 'SQL QUERY ERROR: ' . $events_error);",
    });
    // clang-format on
}
