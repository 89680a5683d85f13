<?php
// The file that answers the visitor's browser for each range the calendar shows: FullCalendar
// asks NAME-events/events.php?start=...&end=..., and gets the events of that range as JSON,
// read with the same readers and budgets as a page that holds its events. Needs the event
// helpers.
/*@begin@*/
   if (!function_exists('dayloom_answer_events'))
   {
      // The day of a range's edge as FullCalendar sends it ("2024-03-01", with a time, with
      // "Z" or an offset; a "+" that reached PHP as a blank counts as one), as YYYYMMDD, or
      // null for anything else: no array, no other form, no day that does not exist.
      function dayloom_request_day($text)
      {
         if (!is_string($text) || strlen($text) > 40) return null;
         if (!preg_match('/^(\d{4})-(\d{2})-(\d{2})(?:T(\d{2}):(\d{2})(?::(\d{2})(?:\.\d{1,9})?)?(?:Z|[+\- ](\d{2}):?(\d{2}))?)?$/D', $text, $m)) return null;
         if (!checkdate((int)$m[2], (int)$m[3], (int)$m[1])) return null;
         if (isset($m[4]) && ((int)$m[4] > 23 || (int)$m[5] > 59 || (isset($m[6]) && (int)$m[6] > 59))) return null;
         if (isset($m[7]) && $m[7] !== '' && ((int)$m[7] > 23 || (int)$m[8] > 59)) return null;
         return $m[1] . $m[2] . $m[3];
      }
      // The days the answer covers, array(first, last) as YYYYMMDD, a day either side of the
      // range (an event in another zone may move into it), or null for the whole calendar:
      // start or end missing or not of FullCalendar's forms, or an end before the start.
      function dayloom_request_range($query)
      {
         $start = isset($query['start']) ? dayloom_request_day($query['start']) : null;
         $end = isset($query['end']) ? dayloom_request_day($query['end']) : null;
         if ($start === null || $end === null || $end < $start) return null;
         $day = function ($text, $by) {
            return gmdate('Ymd', gmmktime(12, 0, 0, (int)substr($text, 4, 2), (int)substr($text, 6, 2) + $by, (int)substr($text, 0, 4)));
         };
         return array($day($start, -1), $day($end, 1));
      }
      // Whether a kept event (dayloom_kept_event) shows in the days of $range. An event whose
      // start cannot be read is left to the calendar; a series shows from its first start to
      // its UNTIL and its length; one that counts its occurrences, or has no end, always, and
      // so does one of FullCalendar's own repeats (daysOfWeek, startRecur, endRecur).
      function dayloom_event_in_range($event, $range, $zone = '')
      {
         $event = (array)$event;
         if (isset($event['daysOfWeek']) || isset($event['startRecur']) || isset($event['endRecur'])) return true;
         if (isset($event['rrule']) && is_string($event['rrule']))
         {
            if (!preg_match('/^DTSTART:(\d{8})/', $event['rrule'], $m)) return true;
            if ($m[1] > $range[1]) return false;
            if (!preg_match('/UNTIL=(\d{8})/', $event['rrule'], $until)) return true;
            $days = 1;
            if (isset($event['duration']) && preg_match('/^(\d+)\./', $event['duration'], $d)) $days += (int)$d[1];
            $last = gmdate('Ymd', gmmktime(12, 0, 0, (int)substr($until[1], 4, 2), (int)substr($until[1], 6, 2) + $days, (int)substr($until[1], 0, 4)));
            return $last >= $range[0];
         }
         $start = isset($event['start']) ? dayloom_rule_start($event['start'], $zone) : null;
         if ($start === null) return true;
         $end = isset($event['end']) ? dayloom_rule_start($event['end'], $zone) : null;
         $last = $end === null || $end[0] < $start[0] ? $start[0] : $end[0];
         return $start[0] <= $range[1] && $last >= $range[0];
      }
      // Answers {"events": [...], "message": null or the line to show} for the range asked,
      // each event printed as it comes, within the budget of dayloom_read_events ($events as
      // there, or null when the source refused: then $refused is the message). $range null is
      // the whole calendar. When PHP ends the answer while printing (out of memory or time),
      // the answer is closed with $line as its message.
      function dayloom_answer_events($events, $range, $line, $refused, $limit, $seconds, $percent, $zone = '')
      {
         header('Content-Type: application/json; charset=utf-8');
         header('Cache-Control: no-cache');
         header('X-Content-Type-Options: nosniff');
         $flags = JSON_UNESCAPED_SLASHES | JSON_HEX_TAG | JSON_HEX_AMP | JSON_INVALID_UTF8_SUBSTITUTE;
         if ($events === null)
         {
            echo '{"events":[],"message":', json_encode($refused, $flags), '}';
            return;
         }
         // PHP drops what its output buffers hold when it ends on a fatal error; what has gone
         // out unbuffered stays, so the closing below makes a whole answer of it.
         while (ob_get_level() > 0 && ob_end_flush()) {}
         $GLOBALS['dayloom_answering'] = json_encode($line, $flags);
         register_shutdown_function(function () {
            if (isset($GLOBALS['dayloom_answering'])) echo '],"message":', $GLOBALS['dayloom_answering'], '}';
         });
         echo '{"events":[';
         $keep = $range === null ? null : function ($event) use ($range, $zone) { return dayloom_event_in_range($event, $range, $zone); };
         $missing = dayloom_read_events($events, $keep, $limit, $seconds, $percent, $zone);
         unset($GLOBALS['dayloom_answering']);
         echo '],"message":', json_encode($missing ? $line : null, $flags), '}';
      }
   }
