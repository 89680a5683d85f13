/*
 * Emits the PHP line that fills $events from a JSON document at the escaped path.
 */
#include "core/extension.h"
#include "output/php_literal.h"
#include "output/server_blocks.h"

void AppendJsonReader(const CSitewrightExtension& calendar, CString& script) {
    script += u"   $events = dayloom_json_events('" + PhpSingleQuoted(calendar.onlineFilePath) +
              u"');\r\n";
}
