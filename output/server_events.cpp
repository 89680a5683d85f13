#include "output/server_events.h"

#include "core/extension.h"
#include "output/calendar_zone.h"
#include "output/page_words.h"
#include "output/php_literal.h"
#include "output/server_blocks.h"
#include "output/server_budget.h"
#include "output/server_helpers.h"

void AppendServerEvents(const CSitewrightExtension& calendar, CString& script) {
    if (calendar.dataSource != CsvOnline && calendar.dataSource != MySqlOnline &&
        calendar.dataSource != JsonOnline)
        return;
    script += u"<?php\r\n";
    AppendEventHelpers(script);
    switch (calendar.dataSource) {
        case CsvOnline:
            AppendTextHelpers(script);
            AppendCsvHelpers(script);
            AppendCsvReader(calendar, script);
            break;
        case JsonOnline:
            AppendTextHelpers(script);
            AppendJsonHelpers(script);
            AppendJsonReader(calendar, script);
            break;
        default:
            AppendMySqlHelpers(script);
            AppendMySqlReader(calendar, script);
            break;
    }
    // The events are printed as they are read, so a long file takes no more memory than one,
    // within the reading budget.
    CString arguments;
    arguments.Format(u"%d, %d, %d", kServerEventLimit, kServerReadSeconds, kServerMemoryPercent);
    script += u"?>\r\n";
    // A calendar with a time zone reads the times that have an offset in it; one without
    // prints the call as before.
    const CString zone = PageTimeZone(calendar);
    if (!zone.IsEmpty()) arguments += u", '" + PhpSingleQuoted(zone) + u"'";
    script += u"      var events = <?php dayloom_print_events($events, '$ID$', '" +
              PhpSingleQuoted(CString(PageWordIn(calendar.language, PageWord::SomeEventsMissing))) +
              u"', " + arguments + u"); ?>;\r\n";
}
