#include "core/extension.h"
#include "output/php_literal.h"
#include "output/server_blocks.h"

void AppendJsonReader(const CSitewrightExtension& calendar, CString& script) {
    // A function, so that a document caught while it is rewritten can be read again.
    script += u"   $events = function () { return dayloom_json_events('" +
              PhpSingleQuoted(calendar.onlineFilePath) + u"'); };\r\n";
}
