<?php
// What every server-side block prints its events with: each event kept as the calendar can
// draw it, a repeat rule only as the page's rrule plugin reads it, and one JSON array printed
// as the events come. Declared once per page: a page may hold several calendars.
/*@begin@*/
   if (!function_exists('dayloom_print_events'))
   {
      // What the calendar gets of one event: an object without NULL fields (FullCalendar
      // shows them as "null"), without an empty colour or link, and without a link that is
      // no text or would run script when clicked; nothing for an entry that is no object.
      // $zone is the calendar's time zone, or ''.
      function dayloom_kept_event($event, $zone = '')
      {
         if (!is_array($event) && !is_object($event)) return null;
         $event = dayloom_details(dayloom_repeat((array)$event, $zone));
         foreach ($event as $key => $value)
         {
            if ($value === null || ($value === '' && ($key == 'color' || $key == 'url'))) unset($event[$key]);
         }
         if (isset($event['url']) && !is_string($event['url'])) unset($event['url']);
         if (isset($event['url']))
         {
            // The browser ignores tabs and line breaks anywhere in a link, and controls and
            // blanks in front of it.
            $link = ltrim(str_replace(array("\t", "\n", "\r"), '', $event['url']), "\x00..\x20");
            if (preg_match('/^(javascript|vbscript|data):/i', $link)) unset($event['url']);
         }
         return (object)$event;
      }
      // The details the page's details view reads, from the event or its extendedProps (as
      // FullCalendar's JSON gives them): description, location and category as text (a
      // number as its digits; anything else, and empty text, left out), and status only as
      // 'cancelled' ("cancelled" or "canceled" in any case). The page shows them as text.
      function dayloom_details($event)
      {
         $extended = isset($event['extendedProps']) && (is_array($event['extendedProps']) || is_object($event['extendedProps']))
            ? (array)$event['extendedProps'] : null;
         foreach (array('description', 'location', 'category', 'status') as $name)
         {
            $value = array_key_exists($name, $event) ? $event[$name] : ($extended !== null && array_key_exists($name, $extended) ? $extended[$name] : null);
            unset($event[$name]);
            if ($extended !== null) unset($extended[$name]);
            if (is_int($value) || is_float($value)) $value = (string)$value;
            if (!is_string($value) || $value === '') continue;
            if ($name === 'status')
            {
               if (!in_array(strtolower(trim($value, " \t")), array('cancelled', 'canceled'), true)) continue;
               $value = 'cancelled';
            }
            $event[$name] = $value;
         }
         if ($extended !== null) $event['extendedProps'] = (object)$extended;
         return $event;
      }
      // A start as the rule takes it: array(date YYYYMMDD, time HHMMSS or null, true for a
      // time in UTC), or null. A time with an offset or "Z", as FullCalendar writes one, is the
      // moment it names: a wall time of $zone, the calendar's zone, when it has one (so its
      // repeats keep that wall time), else that moment in UTC.
      function dayloom_rule_start($text, $zone = '')
      {
         if (!is_string($text) || !preg_match('/^(\d{4})-?(\d{2})-?(\d{2})(?:[T ](\d{2}):?(\d{2})(?::?(\d{2})(?:\.\d{1,9})?)?(Z|[+-]\d{2}(?::?\d{2})?)?)?$/', $text, $m)) return null;
         if (!checkdate((int)$m[2], (int)$m[3], (int)$m[1])) return null;
         if (!isset($m[4])) return array($m[1] . $m[2] . $m[3], null, false);
         $seconds = isset($m[6]) && $m[6] !== '' ? $m[6] : '00';
         if ((int)$m[4] > 23 || (int)$m[5] > 59 || (int)$seconds > 59) return null;
         if (!isset($m[7]) || $m[7] === '') return array($m[1] . $m[2] . $m[3], $m[4] . $m[5] . $seconds, false);
         $offset = $m[7] === 'Z' ? 0 : ((int)substr($m[7], 1, 2) * 3600 + (int)substr(str_replace(':', '', $m[7]), 3, 2) * 60) * ($m[7][0] === '-' ? -1 : 1);
         $moment = gmmktime((int)$m[4], (int)$m[5], (int)$seconds, (int)$m[2], (int)$m[3], (int)$m[1]) - $offset;
         if ($zone !== '')
         {
            try
            {
               $wall = (new DateTime('@' . $moment))->setTimezone(new DateTimeZone($zone));
               return array($wall->format('Ymd'), $wall->format('His'), false);
            }
            catch (Exception $e) {}
         }
         return array(gmdate('Ymd', $moment), gmdate('His', $moment), true);
      }
      // A rule in FullCalendar's object form ({freq: 'weekly', byweekday: ['tu']}) as RRULE text.
      function dayloom_rule_object($rule)
      {
         $names = array('freq' => 'FREQ', 'interval' => 'INTERVAL', 'count' => 'COUNT', 'until' => 'UNTIL',
                        'byweekday' => 'BYDAY', 'bymonthday' => 'BYMONTHDAY', 'bymonth' => 'BYMONTH',
                        'bysetpos' => 'BYSETPOS', 'wkst' => 'WKST', 'dtstart' => 'DTSTART');
         $parts = array();
         foreach ($rule as $key => $value)
         {
            if (!isset($names[$key])) return null;
            if (is_array($value)) $value = implode(',', $value);
            if (!is_string($value) && !is_int($value)) return null;
            $value = (string)$value;
            if ($key == 'until' || $key == 'dtstart') $value = str_replace(array('-', ':'), '', $value);
            $parts[] = $names[$key] . '=' . $value;
         }
         return implode(';', $parts);
      }
      // A repeating event as the page's rrule plugin reads it, or as an event that shows once.
      // The rule (RRULE text, its parts separated by ";" or blanks, optionally after a
      // "DTSTART:" line, or FullCalendar's object form) must hold only the parts and values
      // that the plugin and the designer's checks read alike: one rule it cannot read stops
      // the whole calendar, so anything else is dropped. The exception dates ("," separated
      // or a list) follow the start's form; the length is `duration` or the first end. Times
      // with an offset are read in $zone, the calendar's time zone (dayloom_rule_start).
      function dayloom_repeat($event, $zone = '')
      {
         if (!array_key_exists('rrule', $event)) return $event;
         $rule = $event['rrule'];
         $exdate = isset($event['exdate']) ? $event['exdate'] : null;
         $duration = isset($event['duration']) ? $event['duration'] : null;
         unset($event['rrule'], $event['exdate'], $event['duration'], $event['exrule']);
         if (is_array($rule) || is_object($rule)) $rule = dayloom_rule_object((array)$rule);
         if (!is_string($rule) || trim($rule) === '') return $event;
         $start = isset($event['start']) ? dayloom_rule_start($event['start'], $zone) : null;
         $parts = array();
         foreach (preg_split('/[;\s]+/', strtoupper(trim($rule))) as $part)
         {
            if ($part === '' || $part === 'RRULE:') continue;
            if (strncmp($part, 'RRULE:', 6) == 0) $part = substr($part, 6);
            if (strncmp($part, 'DTSTART:', 8) == 0) $part = 'DTSTART=' . substr($part, 8);
            $pair = explode('=', $part, 2);
            if (count($pair) != 2 || isset($parts[$pair[0]])) return $event;
            $parts[$pair[0]] = $pair[1];
         }
         if (isset($parts['DTSTART']))
         {
            $start = dayloom_rule_start($parts['DTSTART'], $zone);
            unset($parts['DTSTART']);
         }
         if ($start === null || !isset($parts['FREQ']) || (isset($parts['COUNT']) && isset($parts['UNTIL']))) return $event;
         /*@repeat_values@*/
         $text = '';
         foreach ($parts as $name => $value)
         {
            if (!isset($values[$name]) || !preg_match($values[$name], $value)) return $event;
            if ($name == 'UNTIL')
            {
               $until = substr($value, 0, 8);
               if (!checkdate((int)substr($until, 4, 2), (int)substr($until, 6, 2), (int)substr($until, 0, 4)) || $until < $start[0]) return $event;
               // The whole day counts; a timed event's rule ends at its end. A time is local, as
               // the event's are, or UTC as its start is.
               $value = $start[1] === null ? $until : $until . 'T' . (strlen($value) > 8 ? substr($value, 9, 6) : '235959') . ($start[2] ? 'Z' : '');
            }
            else if ($name != 'FREQ' && $name != 'WKST')
            {
               // Numbers as the plugin and the designer's checks write them: no "+", no leading zeros.
               $value = preg_replace(array('/\+/', '/(?<![0-9])0+(?=[0-9])/'), '', $value);
            }
            $text .= ($text === '' ? '' : ';') . $name . '=' . $value;
         }
         // A yearly rule's days of the month are those of the start's month.
         if ($parts['FREQ'] == 'YEARLY' && isset($parts['BYMONTHDAY']) && !isset($parts['BYMONTH'])) $text .= ';BYMONTH=' . (int)substr($start[0], 4, 2);
         $utc = $start[2] ? 'Z' : '';
         $first = $start[0] . ($start[1] === null ? '' : 'T' . $start[1] . $utc);
         $event['rrule'] = "DTSTART:$first\nRRULE:$text";
         if (is_string($exdate)) $exdate = explode(',', $exdate);
         if (is_array($exdate))
         {
            $dates = array();
            foreach ($exdate as $date)
            {
               $date = is_string($date) ? dayloom_rule_start(trim($date), $zone) : null;
               if ($date === null) continue;
               $dates[] = substr($date[0], 0, 4) . '-' . substr($date[0], 4, 2) . '-' . substr($date[0], 6, 2) .
                  ($start[1] === null ? '' : 'T' . substr($start[1], 0, 2) . ':' . substr($start[1], 2, 2) . ':' . substr($start[1], 4, 2) . $utc);
            }
            if ($dates) $event['exdate'] = $dates;
         }
         if (is_string($duration) && preg_match('/^(?:[0-9]{1,4}\.)?[0-9]{1,4}:[0-5][0-9](?::[0-5][0-9])?$/', $duration))
         {
            $event['duration'] = $duration;
         }
         else if (isset($event['end']) && ($end = dayloom_rule_start($event['end'], $zone)) !== null)
         {
            $seconds = function ($at) {
               $time = $at[1] === null ? '000000' : $at[1];
               return gmmktime((int)substr($time, 0, 2), (int)substr($time, 2, 2), (int)substr($time, 4, 2),
                               (int)substr($at[0], 4, 2), (int)substr($at[0], 6, 2), (int)substr($at[0], 0, 4));
            };
            $length = $seconds($end) - $seconds($start);
            if ($length > 0)
            {
               $event['duration'] = ($length >= 86400 ? intdiv($length, 86400) . '.' : '') .
                  sprintf('%02d:%02d', intdiv($length % 86400, 3600), intdiv($length % 3600, 60)) .
                  ($length % 60 ? sprintf(':%02d', $length % 60) : '');
            }
         }
         return $event;
      }
      // Prints the events as one JSON array, each as it comes, so a long source needs no more
      // memory than one event. When events were left out (dayloom_read_events), the array is
      // followed by script that shows $line above the calendar in element $id; if PHP ends the
      // page while printing (an error it cannot recover from), the array and the script are
      // closed and $line is printed as text. $zone is the calendar's time zone, or '' for none.
      function dayloom_print_events($events, $id, $line, $limit, $seconds, $percent, $zone = '')
      {
         dayloom_printing($line);
         echo '[';
         $missing = dayloom_read_events($events, null, $limit, $seconds, $percent, $zone);
         echo ']';
         if ($missing) echo '.concat(', dayloom_message_script($id, $line), ')';
         dayloom_printing(null);
      }
      // Prints the events that $keep (null: all) takes, as JSON separated by ",", and tells
      // whether some were left out: one that json_encode cannot write is left out silently.
      // HEX_TAG and HEX_AMP keep "</script>" and "<!--" from ending a script element.
      //
      // $events is a list, or a function that reads the source anew and returns a generator
      // whose return value is true when the source changed or was damaged under it, or a
      // text when the source may be cut (a second read that gives the same text says it is
      // not). Reading stops after $limit events, after $seconds, or once PHP uses more than
      // $percent % of its memory_limit. The first MB of output is held back, so a source that
      // changed can be read again once.
      function dayloom_read_events($events, $keep, $limit, $seconds, $percent, $zone = '')
      {
         $flags = JSON_UNESCAPED_SLASHES | JSON_HEX_TAG | JSON_HEX_AMP | JSON_INVALID_UTF8_SUBSTITUTE;
         $deadline = microtime(true) + $seconds;
         $memory = dayloom_memory_budget($percent);
         $reader = $events instanceof Closure ? $events : null;
         $first = null;
         for ($attempt = 1; ; $attempt++)
         {
            $list = $reader !== null ? $reader() : $events;
            $held = '';
            $flushed = false;
            $separator = '';
            $count = 0;
            $incomplete = false;
            foreach ($list as $event)
            {
               if ($count >= $limit || microtime(true) > $deadline || memory_get_usage() > $memory)
               {
                  $incomplete = true;
                  break;
               }
               $event = dayloom_kept_event($event, $zone);
               if ($event === null || ($keep !== null && !$keep($event))) continue;
               $json = json_encode($event, $flags);
               if ($json === false) continue;
               $held .= $separator . $json;
               $separator = ',';
               $count++;
               if (strlen($held) > 1048576)
               {
                  echo $held;
                  $held = '';
                  $flushed = true;
               }
            }
            $said = !$incomplete && $list instanceof Generator ? $list->getReturn() : null;
            if (($said === true || is_string($said)) && $reader !== null && $attempt === 1 && !$flushed)
            {
               // Whoever rewrites the file has most likely finished in a moment.
               $first = $said;
               usleep(100000);
               continue;
            }
            echo $held;
            return $incomplete || $said === true || (is_string($said) && $first !== null && $said !== $first);
         }
      }
      // The bytes of memory reading may use: $percent % of memory_limit (of 128M when there
      // is none).
      function dayloom_memory_budget($percent)
      {
         $text = trim((string)ini_get('memory_limit'));
         $bytes = (float)$text;
         $unit = strtolower(substr($text, -1));
         if ($unit === 'g') $bytes *= 1073741824;
         else if ($unit === 'm') $bytes *= 1048576;
         else if ($unit === 'k') $bytes *= 1024;
         if ($bytes <= 0) $bytes = 134217728;
         return $bytes * $percent / 100;
      }
      // While the events are printed, a page that PHP ends (out of memory or time) still ends
      // so that the browser says some events are missing: the array and the script are closed
      // and the line follows as text.
      function dayloom_printing($line)
      {
         static $registered = false;
         $GLOBALS['dayloom_printing'] = $line;
         if ($registered || $line === null) return;
         $registered = true;
         register_shutdown_function(function () {
            if (!isset($GLOBALS['dayloom_printing'])) return;
            echo ']; </script><p class="dayloom-message">', htmlspecialchars($GLOBALS['dayloom_printing'], ENT_QUOTES, 'UTF-8'), '</p>';
         });
      }
      // A script expression that shows message as a line above the calendar in element $id
      // (once) and gives an empty list.
      function dayloom_message_script($id, $message)
      {
         $flags = JSON_UNESCAPED_SLASHES | JSON_HEX_TAG | JSON_HEX_AMP | JSON_HEX_APOS | JSON_HEX_QUOT | JSON_INVALID_UTF8_SUBSTITUTE;
         return '(function (element, text) { var before = element && element.previousElementSibling; ' .
            'if (element && !(before && before.className === \'dayloom-message\' && before.textContent === text)) { ' .
            'var line = document.createElement(\'p\'); line.className = \'dayloom-message\'; line.textContent = text; ' .
            'element.parentNode.insertBefore(line, element); } return []; })(document.getElementById(' .
            json_encode($id, $flags) . '), ' . json_encode($message, $flags) . ')';
      }
      // Prints the script lines that show message as a line above the calendar in element $id.
      function dayloom_print_message($id, $message)
      {
         echo '      ', dayloom_message_script($id, $message), ";\r\n";
      }
   }
