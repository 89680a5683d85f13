#include "output/server_events.h"

#include "calendar/data_source.h"
#include "core/extension.h"
#include "output/calendar_zone.h"
#include "output/event_periods.h"
#include "output/js_string.h"
#include "output/page_words.h"
#include "output/php_literal.h"
#include "output/server_blocks.h"
#include "output/server_budget.h"
#include "output/server_helpers.h"
#include "platform/held_folder.h"
#include "resources/web_glue.h"

namespace {

bool ServerSource(const CSitewrightExtension& calendar) {
    const DataSourceRow* source = FindDataSource(calendar.dataSource);
    return source && ReadsOnServer(*source);
}

// The helpers and the reader of the calendar's source, after "<?php"; for an answer file
// (ranged), MySQL's settings and queries alone, as the answer reads them itself.
void AppendReading(const CSitewrightExtension& calendar, CString& script, bool ranged) {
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
            if (ranged)
                AppendMySqlSettings(calendar, script, true);
            else
                AppendMySqlReader(calendar, script);
            break;
    }
}

CString Number(int value) {
    CString text;
    text.Format(u"%d", value);
    return text;
}

// The page's part of a calendar with an answer file: the loader, given the file's address by
// PHP, so that without PHP the page shows no calendar, as before (PHP drops the line break
// after "?>", so the address brings its own).
void AppendRangeLoader(CSitewrightExtension& calendar, CString& script) {
    CString folder = calendar.GetPublishSubFolder(u"x.ics");
    if (!folder.IsEmpty() && folder.Right(1) != u"/") folder += u'/';
    const CString address = folder + PeriodFolderName(calendar) + u"/" + kServerAnswerName;
    const CString printed =
        u"         <?php echo json_encode('" + PhpSingleQuoted(address) + u"'), \"\\r\\n\"; ?>\r\n";
    CString line;
    AppendJsStringContent(line, PageWordIn(calendar.language, PageWord::SomeEventsMissing));
    const WebValue values[] = {{u"line", line.view()}, {u"address", printed.view()}};
    WebGlue::File(u"js/server_range.js").Write(script, values);
}

}  // namespace

bool ServerAnswerBack(std::u16string_view folder, CString& way) {
    std::string path = CString(folder).ToUtf8();
    while (!path.empty() && path.back() == '/') path.pop_back();
    if (path == ".") path.clear();
    if (!path.empty() && !IsPlainRelativePath(path)) return false;
    way = u"..";
    for (char c : path)
        if (c == '/') way += u"/..";
    if (!path.empty()) way += u"/..";
    return true;
}

void AppendServerEvents(CSitewrightExtension& calendar, CString& script) {
    calendar.serverAnswerBack.Empty();
    if (!ServerSource(calendar)) return;
    if (ServerAnswerBack(calendar.GetPublishSubFolder(u"x.ics").view(), calendar.serverAnswerBack))
        AppendRangeLoader(calendar, script);
    else
        AppendServerPrint(calendar, script);
}

void AppendServerPrint(const CSitewrightExtension& calendar, CString& script) {
    if (!ServerSource(calendar)) return;
    script += u"<?php\r\n";
    AppendReading(calendar, script, false);
    // The events are printed as they are read, so a long file takes no more memory than one,
    // within the reading budget.
    CString arguments = Number(kServerEventLimit) + u", " + Number(kServerReadSeconds) + u", " +
                        Number(kServerMemoryPercent);
    script += u"?>\r\n";
    // A calendar with a time zone reads the times that have an offset in it; one without
    // prints the call as before.
    const CString zone = PageTimeZone(calendar);
    if (!zone.IsEmpty()) arguments += u", '" + PhpSingleQuoted(zone) + u"'";
    script += u"      var events = <?php dayloom_print_events($events, '$ID$', '" +
              PhpSingleQuoted(CString(PageWordIn(calendar.language, PageWord::SomeEventsMissing))) +
              u"', " + arguments + u"); ?>;\r\n";
}

std::string ServerAnswerText(const CSitewrightExtension& calendar) {
    if (!ServerSource(calendar) || calendar.serverAnswerBack.IsEmpty()) return {};
    CString script = u"<?php\r\n";
    AppendReading(calendar, script, true);
    WebGlue::File(u"php/range_answer.php").Write(script);
    const CString line =
        PhpSingleQuoted(CString(PageWordIn(calendar.language, PageWord::SomeEventsMissing)));
    const CString zone = PhpSingleQuoted(PageTimeZone(calendar));
    const CString back = PhpSingleQuoted(calendar.serverAnswerBack);
    const CString connect = Number(kMySqlConnectSeconds), read = Number(kMySqlReadSeconds),
                  limit = Number(kServerEventLimit), seconds = Number(kServerReadSeconds),
                  percent = Number(kServerMemoryPercent);
    const WebValue values[] = {{u"back", back.view()},       {u"line", line.view()},
                               {u"zone", zone.view()},       {u"limit", limit.view()},
                               {u"seconds", seconds.view()}, {u"percent", percent.view()},
                               {u"connect_seconds", connect.view()},
                               {u"read_seconds", read.view()}};
    const WebSwitch switches[] = {{u"mysql", calendar.dataSource == MySqlOnline}};
    WebGlue::File(u"php/range_request.php").Write(script, values, switches);
    return script.ToUtf8();
}
