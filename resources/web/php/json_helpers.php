<?php
// The events of a JSON document on the web server (needs text_helpers.php).
/*@begin@*/
   if (!function_exists('dayloom_json_events'))
   {
      // An escape of a surrogate without its partner makes json_decode refuse the whole
      // document: it stands for U+FFFD instead. Escapes are matched from the left, so the
      // "\\" of an escaped backslash never starts one.
      function dayloom_lone_surrogate($escape)
      {
         return strlen($escape[0]) == 6 ? '\ufffd' : $escape[0];
      }
      // The events of a JSON document, its text decoded as a CSV file's is; integers beyond
      // 64 bits keep their digits (as text); anything but a list gives no events.
      function dayloom_json_events($path)
      {
         $handle = dayloom_open_text($path);
         if ($handle === false) return array();
         $text = stream_get_contents($handle);
         fclose($handle);
         if (!is_string($text)) return array();
         $text = preg_replace_callback('/\\\\(?:u[dD][89abAB][0-9a-fA-F]{2}(?:\\\\u[dD][c-fC-F][0-9a-fA-F]{2})?|u[dD][c-fC-F][0-9a-fA-F]{2}|.)/s', 'dayloom_lone_surrogate', $text);
         $events = json_decode($text, false, 512, JSON_BIGINT_AS_STRING);
         if ($events === null && json_last_error() === JSON_ERROR_DEPTH) $events = dayloom_json_list($text);
         return is_array($events) ? $events : array();
      }
      // The entries of a list too deeply nested for json_decode, each decoded on its own, so
      // an entry nested too deeply is lost alone (as null); false when text is no list.
      function dayloom_json_list($text)
      {
         $length = strlen($text);
         $at = strspn($text, " \t\r\n\xEF\xBB\xBF");
         if ($at >= $length || $text[$at] !== '[') return false;
         $entries = array();
         $depth = 0;
         $start = $at + 1;
         for ($i = $at; $i < $length; $i++)
         {
            $i += strcspn($text, '"[]{},', $i);
            if ($i >= $length) break;
            $c = $text[$i];
            if ($c === '"')
            {
               for ($i++; $i < $length; $i++)
               {
                  $i += strcspn($text, '"\\', $i);
                  if ($i >= $length || $text[$i] === '"') break;
                  $i++;
               }
            }
            else if ($c === '[' || $c === '{')
            {
               $depth++;
            }
            else if (($c === ',' && $depth === 1) || (($c === ']' || $c === '}') && --$depth === 0))
            {
               $entry = trim(substr($text, $start, $i - $start));
               if ($entry !== '') $entries[] = json_decode($entry, false, 512, JSON_BIGINT_AS_STRING);
               $start = $i + 1;
               if ($depth === 0) break;
            }
         }
         return $entries;
      }
   }
