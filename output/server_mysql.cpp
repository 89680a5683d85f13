#include <string>

#include "core/extension.h"
#include "output/php_literal.h"
#include "output/server_blocks.h"
#include "output/server_budget.h"
#include "resources/web_glue.h"

namespace {

// Every column first, so that a table's rrule and exdate come along; the named ones after
// it take their places.
const char16_t kSelect[] =
    u"SELECT *, name, color, url, IF(starttime IS NULL, startdate, CONCAT(startdate, 'T', "
    u"starttime)) AS start, IF(enddate IS NULL, IF(endtime IS NULL, '', CONCAT(startdate, 'T', "
    u"endtime)), IF(endtime IS NULL, enddate, CONCAT(enddate, 'T', endtime))) AS end FROM ";

// The rows that show in a range, its last day, first day and first day bound to the "?": on
// the start and end columns alone, so that an index on (startdate, enddate) serves it; a
// series (rrule), whatever its start, when the table has the column.
const char16_t kInRange[] = u"startdate <= ? AND (startdate >= ? OR enddate >= ?";
const char16_t kRepeats[] = u" OR (rrule IS NOT NULL AND rrule <> '')";

void AppendAssignment(CString& script, const char16_t* variable, const CString& value) {
    script += CString(u"   $") + variable + u" = '" + PhpSingleQuoted(value) + u"';\r\n";
}

}  // namespace

void AppendMySqlSettings(const CSitewrightExtension& calendar, CString& script, bool ranged) {
    AppendAssignment(script, u"mysql_host", calendar.mysqlHost);
    AppendAssignment(script, u"mysql_user", calendar.mysqlUser);
    AppendAssignment(script, u"mysql_password", calendar.mysqlPassword);
    AppendAssignment(script, u"mysql_database", calendar.mysqlDatabase);
    // The server must receive the filter exactly as typed: the whole query is one PHP literal.
    const CString from = CString(kSelect) + u"`" + MySqlBacktickName(calendar.mysqlTable) + u"`";
    CString sql = from;
    if (!calendar.mysqlFilter.IsEmpty()) sql += u" WHERE " + calendar.mysqlFilter;
    script += u"   $sql = \"" + PhpDoubleQuoted(sql) + u"\";\r\n";
    if (!ranged) return;
    const CString filter =
        calendar.mysqlFilter.IsEmpty() ? CString() : u"(" + calendar.mysqlFilter + u") AND ";
    const CString repeats = from + u" WHERE " + filter + u"(" + kInRange + kRepeats + u"))";
    const CString plain = from + u" WHERE " + filter + u"(" + kInRange + u"))";
    script += u"   $sql_ranged = array(\"" + PhpDoubleQuoted(repeats) + u"\", \"" +
              PhpDoubleQuoted(plain) + u"\");\r\n";
}

// The settings as PHP literals, then the reading (resources/web/php/mysql_events.php) with
// the server's timeouts.
void AppendMySqlReader(const CSitewrightExtension& calendar, CString& script) {
    AppendMySqlSettings(calendar, script, false);
    const CString connect = CString::FromUtf8(std::to_string(kMySqlConnectSeconds));
    const CString read = CString::FromUtf8(std::to_string(kMySqlReadSeconds));
    const WebValue fill[] = {{u"connect_seconds", connect.view()}, {u"read_seconds", read.view()}};
    WebGlue::File(u"php/mysql_events.php").Write(script, fill);
}
