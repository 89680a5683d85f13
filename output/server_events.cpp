#include "output/server_events.h"

#include "core/extension.h"
#include "output/server_blocks.h"

void AppendLines(CString& script, std::initializer_list<std::u16string_view> lines) {
    for (std::u16string_view line : lines) {
        script += line;
        script += u"\r\n";
    }
}

void AppendServerEvents(const CSitewrightExtension& calendar, CString& script) {
    void (*reader)(const CSitewrightExtension&, CString&) = nullptr;
    switch (calendar.dataSource) {
        case CsvOnline:
            reader = AppendCsvReader;
            break;
        case MySqlOnline:
            reader = AppendMySqlReader;
            break;
        case JsonOnline:
            reader = AppendJsonReader;
            break;
        default:
            return;
    }
    script += u"<?php\r\n";
    reader(calendar, script);
    AppendServerTail(script);
}
