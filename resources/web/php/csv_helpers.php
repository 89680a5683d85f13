<?php
// The rows of a CSV file on the web server as events (needs text_helpers.php). The column
// names are filled in from the event record's fields and details, in their order.
/*@begin@*/
   if (!function_exists('dayloom_csv_events'))
   {
      // The next row: fgetcsv's, for a one-byte separator; fgetcsv takes no longer one, so then
      // the next line that is not empty, without carriage returns and trimmed, split at the
      // separator, as on the designer's machine. False at the end.
      function dayloom_csv_row($handle, $separator)
      {
         if (strlen($separator) == 1) return fgetcsv($handle, 0, $separator, '"', '\\');
         while (($line = fgets($handle)) !== false)
         {
            $line = trim(str_replace("\r", '', $line), " \t\n\x0B\x0C");
            if ($line !== '') return explode($separator, $line);
         }
         return false;
      }
      // The columns after the nine fields as the event's details, read as on the designer's
      // machine: a separator after an odd number of backslashes belongs to the detail, and
      // inside one "\\" is a backslash, "\n" a line break and "\" with the separator the
      // separator. Missing details are left out.
      function dayloom_csv_details($row, $first, $names, $separator)
      {
         $details = array();
         $cells = array_slice($row, $first);
         $text = null;
         foreach ($cells as $i => $cell)
         {
            $text = $text === null ? $cell : $text . $separator . $cell;
            $backslashes = strlen($text) - strlen(rtrim($text, '\\'));
            if ($backslashes % 2 == 1 && $i + 1 < count($cells)) continue;
            if (count($details) < count($names))
            {
               $details[] = preg_replace_callback('/\\\\(\\\\|n|' . preg_quote($separator, '/') . ')/', function ($m) {
                  return $m[1] === 'n' ? "\n" : $m[1];
               }, $text);
            }
            $text = null;
         }
         $event = array();
         foreach ($details as $i => $detail)
         {
            if ($detail !== '') $event[$names[$i]] = $detail;
         }
         return $event;
      }
      // The rows of the file as events, one at a time: columns in the order of the event record,
      // start and end joined from date and time, then the details. Returns true when the file changed while it
      // was read; the digest of its bytes when it ends without a line break (its last row
      // may be cut: read again, the same digest tells a file that ends so).
      function dayloom_csv_events($path, $separator)
      {
         $keys = array(/*@event_fields@*/);
         $details = array(/*@event_details@*/);
         $before = dayloom_file_state($path);
         if (dayloom_file_emptied($before)) return true;
         $handle = dayloom_open_text($path, $check);
         if ($handle === false) return false;
         while (($row = dayloom_csv_row($handle, $separator)) !== false)
         {
            $row = array_pad($row, count($keys), '');
            $event = dayloom_csv_details($row, count($keys), $details, $separator);
            foreach ($keys as $i => $key)
            {
               if ($key == 'starttime')
               {
                  $start_time = trim($row[$i]);
                  if (!empty($start_time))
                  {
                     $event['start'] = $row[array_search('startdate', $keys)] . 'T' . $row[$i];
                  }
                  else
                  {
                     $event['start'] = $row[array_search('startdate', $keys)];
                  }
               }
               else
               if ($key == 'endtime')
               {
                  $end_time = trim($row[$i]);
                  $end_date = $row[array_search('enddate', $keys)];
                  // An end time alone ends on the day the event starts.
                  if ($end_date === '' && $row[$i] !== '')
                  {
                     $start_day = preg_split('/[T ]/', $row[array_search('startdate', $keys)], 2);
                     if (strlen($start_day[0]) <= 10) $end_date = $start_day[0];
                  }
                  if (!empty($end_time))
                  {
                     $event['end'] = $end_date . 'T' . $row[$i];
                  }
                  else
                  {
                     $event['end'] = $row[array_search('enddate', $keys)];
                  }
               }
               else
               if ($key != 'startdate' && $key != 'enddate')
               {
                  $event[$key] = $row[$i];
               }
            }
            yield $event;
         }
         $changed = dayloom_file_changed($path, $before, $check);
         fclose($handle);
         if (!$changed && $before !== null && dayloom_file_cut($check)) return $check->first;
         return $changed;
      }
   }
