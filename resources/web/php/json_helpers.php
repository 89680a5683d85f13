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
      // The events of a JSON document, its text decoded as a CSV file's is, one at a time:
      // the list's entries are cut apart as the text is read and each is decoded on its own,
      // so the document is never held whole. Integers beyond 64 bits keep their digits (as
      // text); an entry nested too deeply is lost alone; anything but a list gives no events.
      // Returns true when the document changed while it was read, or is damaged (an entry
      // that is no JSON, a list without its end, more than 16 MB in one entry).
      function dayloom_json_events($path)
      {
         $before = dayloom_file_state($path);
         if (dayloom_file_emptied($before)) return true;
         $handle = dayloom_open_text($path, $check);
         if ($handle === false) return false;
         $text = '';
         $at = 0;          // where scanning goes on
         $start = 0;       // where the entry being read began
         $phase = 0;       // 0 before the list, 1 in it, 2 after it, 3 read to the end
         $depth = 0;
         $entries = 0;
         $damaged = false;
         while (!$damaged && $phase !== 3)
         {
            $chunk = feof($handle) ? '' : fread($handle, 65536);
            $last = !is_string($chunk) || $chunk === '';
            if (!$last) $text .= $chunk;
            $length = strlen($text);
            if ($phase === 0)
            {
               $at = strspn($text, " \t\r\n");
               if ($at < $length)
               {
                  if ($text[$at] !== '[')
                  {
                     fclose($handle);
                     return false;
                  }
                  $phase = $depth = 1;
                  $start = ++$at;
               }
            }
            while ($phase === 1 && !$damaged)
            {
               $at += strcspn($text, '"[]{},', $at);
               if ($at >= $length) break;
               $c = $text[$at];
               if ($c === '"')
               {
                  $end = $at + 1;
                  while (($end += strcspn($text, '"\\', $end)) < $length && $text[$end] === '\\') $end += 2;
                  // The rest of the string comes with the next chunk.
                  if ($end >= $length) break;
                  $at = $end + 1;
                  continue;
               }
               if ($c === '[' || $c === '{') $depth++;
               else if ($c === ']' || $c === '}') $depth--;
               if (($c === ',' && $depth === 1) || $depth === 0)
               {
                  $entry = trim(substr($text, $start, $at - $start), " \t\r\n");
                  if ($entry !== '')
                  {
                     $entries++;
                     $entry = preg_replace_callback('/\\\\(?:u[dD][89abAB][0-9a-fA-F]{2}(?:\\\\u[dD][c-fC-F][0-9a-fA-F]{2})?|u[dD][c-fC-F][0-9a-fA-F]{2}|.)/s', 'dayloom_lone_surrogate', $entry);
                     $event = json_decode($entry, false, 512, JSON_BIGINT_AS_STRING);
                     if ($event === null && json_last_error() !== JSON_ERROR_NONE && json_last_error() !== JSON_ERROR_DEPTH) $damaged = true;
                     else yield $event;
                  }
                  else if ($c === ',' || $entries > 0)
                  {
                     $damaged = true;   // "[1,,2]" or "[1,]"
                  }
                  $start = ++$at;
                  if ($depth === 0) $phase = 2;
               }
               else
               {
                  $at++;
               }
            }
            if ($phase === 2)
            {
               // Only blanks may follow the list.
               if (strspn($text, " \t\r\n", $at) < $length - $at) $damaged = true;
               $text = '';
               $at = 0;
               if ($last) $phase = 3;
               continue;
            }
            if ($phase === 1)
            {
               $text = (string)substr($text, $start);
               $at -= $start;
               $start = 0;
               if (strlen($text) > 16777216) $damaged = true;
            }
            if ($last) break;
         }
         if ($phase === 1) $damaged = true;
         $changed = dayloom_file_changed($path, $before, $check);
         fclose($handle);
         return $damaged || $changed;
      }
   }
