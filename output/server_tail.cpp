#include "output/server_blocks.h"

// FullCalendar turns a NULL field into the text "null" (a link to "null", a title "null"):
// NULL fields are left out, and so are empty colours and links. A script-scheme link would
// run when the event is clicked, and a link that is not text would reach the page as its
// text form, unchecked. The link test follows the browser's URL parser: it ignores tabs and
// line breaks anywhere and control characters and blanks in front. HEX_TAG and HEX_AMP keep
// "</script>" and "<!--" in a title from ending the script element; INVALID_UTF8_SUBSTITUTE
// keeps a file that is not UTF-8 from making json_encode fail; a value it still cannot
// write (a JSON number beyond a double) gives an empty list, never "var events = ;".
void AppendServerTail(CString& script) {
    // clang-format off
    AppendLines(script, {
        u"   $kept = array();",
        u"   foreach ($events as $event)",
        u"   {",
        u"      if (!is_array($event) && !is_object($event)) continue;",
        u"      $event = (array)$event;",
        u"      foreach ($event as $key => $value)",
        u"      {",
        u"         if ($value === null || ($value === '' && ($key == 'color' || $key == 'url'))) unset($event[$key]);",
        u"      }",
        u"      if (isset($event['url']) && !is_string($event['url'])) unset($event['url']);",
        u"      if (isset($event['url']))",
        u"      {",
        u"         $link = ltrim(str_replace(array(\"\\t\", \"\\n\", \"\\r\"), '', $event['url']), \"\\x00..\\x20\");",
        u"         if (preg_match('/^(javascript|vbscript|data):/i', $link)) unset($event['url']);",
        u"      }",
        u"      $kept[] = (object)$event;",
        u"   }",
        u"   $events = $kept;",
        u"   $events_json = json_encode($events, JSON_UNESCAPED_SLASHES | JSON_HEX_TAG | JSON_HEX_AMP | JSON_INVALID_UTF8_SUBSTITUTE);",
        u"   if ($events_json === false) $events_json = '[]';",
        u"?>",
        u"      var events = <?php echo $events_json; ?>;",
    });
    // clang-format on
}
