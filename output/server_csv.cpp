#include "core/extension.h"
#include "output/event_script.h"
#include "output/php_literal.h"
#include "output/server_blocks.h"

void AppendCsvReader(const CSitewrightExtension& calendar, CString& script) {
    const CString separator(CsvSeparator(calendar.csvSeparator.view(), CsvReader::Server));
    // A function, so that a file caught while it is rewritten can be read again.
    script += u"   $events = function () { return dayloom_csv_events('" +
              PhpSingleQuoted(calendar.onlineFilePath) + u"', '" + PhpSingleQuoted(separator) +
              u"'); };\r\n";
}
