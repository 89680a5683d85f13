#include "core/extension.h"
#include "output/php_literal.h"
#include "output/server_blocks.h"

// The document is decoded and encoded again rather than echoed, so that a "</script>" in it
// stays text; a missing file, invalid JSON or anything but an array gives no events. Objects
// stay objects (no associative decoding); a leading byte-order mark is allowed.
void AppendJsonReader(const CSitewrightExtension& calendar, CString& script) {
    script += u"   $events_json = @file_get_contents('" + PhpSingleQuoted(calendar.onlineFilePath) +
              u"');\r\n";
    // clang-format off
    AppendLines(script, {
        u"   $events = is_string($events_json) ? json_decode(preg_replace('/^\\xEF\\xBB\\xBF/', '', $events_json)) : null;",
        u"   if (!is_array($events)) $events = array();",
    });
    // clang-format on
}
