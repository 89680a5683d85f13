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

void AppendAssignment(CString& script, const char16_t* variable, const CString& value) {
    script += CString(u"   $") + variable + u" = '" + PhpSingleQuoted(value) + u"';\r\n";
}

}  // namespace

// The settings as PHP literals, then the reading (resources/web/php/mysql_events.php) with
// the server's timeouts.
void AppendMySqlReader(const CSitewrightExtension& calendar, CString& script) {
    AppendAssignment(script, u"mysql_host", calendar.mysqlHost);
    AppendAssignment(script, u"mysql_user", calendar.mysqlUser);
    AppendAssignment(script, u"mysql_password", calendar.mysqlPassword);
    AppendAssignment(script, u"mysql_database", calendar.mysqlDatabase);
    // The server must receive the filter exactly as typed: the whole query is one PHP literal.
    CString sql = CString(kSelect) + u"`" + MySqlBacktickName(calendar.mysqlTable) + u"`";
    if (!calendar.mysqlFilter.IsEmpty()) sql += u" WHERE " + calendar.mysqlFilter;
    script += u"   $sql = \"" + PhpDoubleQuoted(sql) + u"\";\r\n";
    const CString connect = CString::FromUtf8(std::to_string(kMySqlConnectSeconds));
    const CString read = CString::FromUtf8(std::to_string(kMySqlReadSeconds));
    const WebValue fill[] = {{u"connect_seconds", connect.view()}, {u"read_seconds", read.view()}};
    WebGlue::File(u"php/mysql_events.php").Write(script, fill);
}
