#include "core/extension.h"
#include "output/php_literal.h"
#include "output/server_blocks.h"

// A file that cannot be opened gives no events instead of a fatal error (the "@" keeps the
// warning out of the script when the server displays errors). Short rows are padded so a
// missing field reads as empty, as in the local reader.
void AppendCsvReader(const CSitewrightExtension& calendar, CString& script) {
    CString separator =
        calendar.csvSeparator.IsEmpty() ? CString(u";") : calendar.csvSeparator.Left(1);
    // clang-format off
    AppendLines(script, {
        u"   $keys = array('title', 'startdate', 'starttime', 'enddate', 'endtime', 'color', 'url');",
        u"   $events = array();",
    });
    // clang-format on
    script += u"   $handle = @fopen('" + PhpSingleQuoted(calendar.onlineFilePath) + u"', 'r');\r\n";
    script += u"   while ($handle !== false && ($row = fgetcsv($handle, 0, '" +
              PhpSingleQuoted(separator) + u"')) !== false) \r\n";
    // clang-format off
    AppendLines(script, {
        u"   {",
        u"      $row = array_pad($row, count($keys), '');",
        u"      $event = array();",
        u"      foreach ($keys as $i => $key)",
        u"      {",
        u"         if ($key == 'starttime')",
        u"         {",
        u"            $start_time = trim($row[$i]);",
        u"            if (!empty($start_time))",
        u"            {",
        u"               $event['start'] = $row[array_search('startdate', $keys)] . 'T' . $row[$i];",
        u"            }",
        u"            else",
        u"            {",
        u"               $event['start'] = $row[array_search('startdate', $keys)];",
        u"            }",
        u"         }",
        u"         else",
        u"         if ($key == 'endtime')",
        u"         {",
        u"            $end_time = trim($row[$i]);",
        u"            if (!empty($end_time))",
        u"            {",
        u"               $event['end'] = $row[array_search('enddate', $keys)] . 'T' . $row[$i];",
        u"            }",
        u"            else",
        u"            {",
        u"               $event['end'] = $row[array_search('enddate', $keys)];",
        u"            }",
        u"         }",
        u"         else",
        u"         if ($key != 'startdate' && $key != 'enddate')",
        u"         {",
        u"            $event[$key] = $row[$i];",
        u"         }",
        u"      }",
        u"      array_push($events, $event);",
        u"   }",
        u"   if ($handle !== false) fclose($handle);",
    });
    // clang-format on
}
