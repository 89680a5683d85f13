#include "output/server_helpers.h"

#include <cstdio>

#include "calendar/event_record.h"
#include "platform/code_page.h"

// The functions are declared once per page: a page may hold several calendars.

namespace {

// clang-format off
const char16_t kEventHelpers[] = uR"php(   if (!function_exists('dayloom_print_events'))
   {
      // What the calendar gets of one event: an object without NULL fields (FullCalendar
      // shows them as "null"), without an empty colour or link, and without a link that is
      // no text or would run script when clicked; nothing for an entry that is no object.
      function dayloom_kept_event($event)
      {
         if (!is_array($event) && !is_object($event)) return null;
         $event = dayloom_repeat((array)$event);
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
      // A start as the rule takes it: array(date YYYYMMDD, time HHMMSS or null), or null.
      function dayloom_rule_start($text)
      {
         if (!is_string($text) || !preg_match('/^(\d{4})-?(\d{2})-?(\d{2})(?:[T ](\d{2}):?(\d{2})(?::?(\d{2}))?)?$/', $text, $m)) return null;
         if (!checkdate((int)$m[2], (int)$m[3], (int)$m[1])) return null;
         if (!isset($m[4])) return array($m[1] . $m[2] . $m[3], null);
         $seconds = isset($m[6]) ? $m[6] : '00';
         if ((int)$m[4] > 23 || (int)$m[5] > 59 || (int)$seconds > 59) return null;
         return array($m[1] . $m[2] . $m[3], $m[4] . $m[5] . $seconds);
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
      // or a list) follow the start's form; the length is `duration` or the first end.
      function dayloom_repeat($event)
      {
         if (!array_key_exists('rrule', $event)) return $event;
         $rule = $event['rrule'];
         $exdate = isset($event['exdate']) ? $event['exdate'] : null;
         $duration = isset($event['duration']) ? $event['duration'] : null;
         unset($event['rrule'], $event['exdate'], $event['duration'], $event['exrule']);
         if (is_array($rule) || is_object($rule)) $rule = dayloom_rule_object((array)$rule);
         if (!is_string($rule) || trim($rule) === '') return $event;
         $start = isset($event['start']) ? dayloom_rule_start($event['start']) : null;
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
            $start = dayloom_rule_start($parts['DTSTART']);
            unset($parts['DTSTART']);
         }
         if ($start === null || !isset($parts['FREQ']) || (isset($parts['COUNT']) && isset($parts['UNTIL']))) return $event;
         $day = '(?:MO|TU|WE|TH|FR|SA|SU)';
         $values = array(
            'FREQ' => '/^(?:DAILY|WEEKLY|MONTHLY|YEARLY)$/',
            'INTERVAL' => '/^[1-9][0-9]{0,3}$/',
            'COUNT' => '/^[1-9][0-9]{0,4}$/',
            'UNTIL' => '/^[0-9]{8}(?:T[0-9]{6})?$/',
            'BYDAY' => in_array($parts['FREQ'], array('MONTHLY', 'YEARLY')) ? "/^(?:[+-]?[1-5]?$day)(?:,[+-]?[1-5]?$day)*$/" : "/^$day(?:,$day)*$/",
            'BYMONTHDAY' => '/^-?(?:[1-9]|[12][0-9]|3[01])(?:,-?(?:[1-9]|[12][0-9]|3[01]))*$/',
            'BYMONTH' => '/^(?:[1-9]|1[0-2])(?:,(?:[1-9]|1[0-2]))*$/',
            // the plugin stops on a position beyond a year's days
            'BYSETPOS' => '/^-?(?:[1-9][0-9]?|[12][0-9]{2}|3[0-5][0-9]|36[0-6])(?:,-?(?:[1-9][0-9]?|[12][0-9]{2}|3[0-5][0-9]|36[0-6]))*$/',
            'WKST' => "/^$day$/");
         $text = '';
         foreach ($parts as $name => $value)
         {
            if (!isset($values[$name]) || !preg_match($values[$name], $value)) return $event;
            if ($name == 'UNTIL')
            {
               $until = substr($value, 0, 8);
               if (!checkdate((int)substr($until, 4, 2), (int)substr($until, 6, 2), (int)substr($until, 0, 4)) || $until < $start[0]) return $event;
               // The whole day counts; a timed event's rule ends at its end.
               $value = $start[1] === null ? $until : $until . 'T235959';
            }
            $text .= ($text === '' ? '' : ';') . $name . '=' . $value;
         }
         $first = $start[0] . ($start[1] === null ? '' : 'T' . $start[1]);
         $event['rrule'] = "DTSTART:$first\nRRULE:$text";
         if (is_string($exdate)) $exdate = explode(',', $exdate);
         if (is_array($exdate))
         {
            $dates = array();
            foreach ($exdate as $date)
            {
               $date = is_string($date) ? dayloom_rule_start(trim($date)) : null;
               if ($date === null) continue;
               $dates[] = substr($date[0], 0, 4) . '-' . substr($date[0], 4, 2) . '-' . substr($date[0], 6, 2) .
                  ($start[1] === null ? '' : 'T' . substr($start[1], 0, 2) . ':' . substr($start[1], 2, 2) . ':' . substr($start[1], 4, 2));
            }
            if ($dates) $event['exdate'] = $dates;
         }
         if (is_string($duration) && preg_match('/^(?:[0-9]{1,4}\.)?[0-9]{1,4}:[0-5][0-9](?::[0-5][0-9])?$/', $duration))
         {
            $event['duration'] = $duration;
         }
         else if (isset($event['end']) && ($end = dayloom_rule_start($event['end'])) !== null)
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
      // Prints the events as one JSON array, each as it comes, so a long file needs no more
      // memory than one event; one that json_encode cannot write is left out. HEX_TAG and
      // HEX_AMP keep "</script>" and "<!--" from ending the script element.
      function dayloom_print_events($events)
      {
         $flags = JSON_UNESCAPED_SLASHES | JSON_HEX_TAG | JSON_HEX_AMP | JSON_INVALID_UTF8_SUBSTITUTE;
         $separator = '';
         echo '[';
         foreach ($events as $event)
         {
            $event = dayloom_kept_event($event);
            $json = $event === null ? false : json_encode($event, $flags);
            if ($json === false) continue;
            echo $separator, $json;
            $separator = ',';
         }
         echo ']';
      }
      // Shows message as text in the calendar's element instead of the calendar.
      function dayloom_print_message($id, $message)
      {
         $flags = JSON_UNESCAPED_SLASHES | JSON_HEX_TAG | JSON_HEX_AMP | JSON_HEX_APOS | JSON_HEX_QUOT | JSON_INVALID_UTF8_SUBSTITUTE;
         echo '      document.getElementById(', json_encode($id, $flags), ').textContent = ', json_encode($message, $flags), ";\r\n";
         echo "      return;\r\n";
      }
   }
)php";

const char16_t kTextHelpersBeforeTable[] = uR"php(   if (!function_exists('dayloom_open_text'))
   {
      // A path the page may read: one on the server must name a readable regular file (a
      // folder or a pipe gives no events, where reading would print notices or wait); an
      // address with a scheme other than file:// is opened as it is.
      function dayloom_readable_path($path)
      {
         if (!is_string($path) || $path === '' || strpos($path, "\0") !== false) return false;
         if (preg_match('~^[a-z][a-z0-9+.-]*://~i', $path) && !preg_match('~^file://~i', $path)) return true;
         return @is_file($path) && @is_readable($path);
      }
      // How the text of the file is stored, decided as on the designer's machine: UTF-16LE
      // after the mark FF FE; UTF-8 when the bytes before the first NUL are valid UTF-8 (its
      // mark EF BB BF is skipped); Windows-1252 otherwise. Returns array(encoding, length of
      // the mark, whether a NUL ends the text), or false when the file cannot be read.
      function dayloom_text_encoding($path)
      {
         $handle = @fopen($path, 'rb');
         if ($handle === false) return false;
         $head = '';
         $valid = true;
         $nul = false;
         $carry = '';
         while ($valid && !$nul && !feof($handle))
         {
            $chunk = @fread($handle, 65536);
            if (!is_string($chunk))
            {
               fclose($handle);
               return false;
            }
            if (strlen($head) < 3) $head .= substr($chunk, 0, 3 - strlen($head));
            if (strlen($head) >= 2 && substr($head, 0, 2) === "\xFF\xFE")
            {
               fclose($handle);
               return array('utf-16le', 2, true);
            }
            $end = strpos($chunk, "\0");
            $nul = $end !== false;
            $text = $carry . ($nul ? substr($chunk, 0, $end) : $chunk);
            // A character cut by the end of the chunk waits for the rest of its bytes.
            $cut = strlen($text);
            for ($k = 1; !$nul && $k <= 3 && $k <= strlen($text); $k++)
            {
               $byte = ord($text[strlen($text) - $k]);
               if ($byte >= 0xC0) $cut = strlen($text) - $k;
               if ($byte >= 0xC0 || $byte < 0x80) break;
            }
            $carry = (string)substr($text, $cut);
            $valid = preg_match('//u', substr($text, 0, $cut)) === 1;
         }
         fclose($handle);
         if ($valid && $carry !== '') $valid = false;
         if (!$valid) return array('windows-1252', 0, true);
         return array('utf-8', substr($head, 0, 3) === "\xEF\xBB\xBF" ? 3 : 0, $nul);
      }
      // Windows-1252 bytes as UTF-8; the five bytes the code page leaves undefined become the
      // C1 controls of the same value.
      function dayloom_from_windows_1252($bytes)
      {
         static $table = null;
         if ($table === null)
         {
)php";

const char16_t kTextHelpersAfterTable[] = uR"php(            $table = array();
            for ($byte = 0x80; $byte <= 0xFF; $byte++)
            {
               $code = $byte < 0xA0 ? $high[$byte - 0x80] : $byte;
               $table[chr($byte)] = $code < 0x800
                  ? chr(0xC0 | ($code >> 6)) . chr(0x80 | ($code & 0x3F))
                  : chr(0xE0 | ($code >> 12)) . chr(0x80 | (($code >> 6) & 0x3F)) . chr(0x80 | ($code & 0x3F));
            }
         }
         return strtr($bytes, $table);
      }
      // Whole UTF-16LE code units as UTF-8; a surrogate without its partner becomes U+FFFD.
      function dayloom_from_utf16le($bytes)
      {
         $units = array_values(unpack('v*', $bytes));
         $count = count($units);
         $text = '';
         for ($i = 0; $i < $count; $i++)
         {
            $code = $units[$i];
            if ($code >= 0xD800 && $code <= 0xDBFF && $i + 1 < $count && $units[$i + 1] >= 0xDC00 && $units[$i + 1] <= 0xDFFF)
            {
               $code = 0x10000 + (($code - 0xD800) << 10) + ($units[++$i] - 0xDC00);
            }
            else if ($code >= 0xD800 && $code <= 0xDFFF)
            {
               $code = 0xFFFD;
            }
            if ($code < 0x80) $text .= chr($code);
            else if ($code < 0x800) $text .= chr(0xC0 | ($code >> 6)) . chr(0x80 | ($code & 0x3F));
            else if ($code < 0x10000) $text .= chr(0xE0 | ($code >> 12)) . chr(0x80 | (($code >> 6) & 0x3F)) . chr(0x80 | ($code & 0x3F));
            else $text .= chr(0xF0 | ($code >> 18)) . chr(0x80 | (($code >> 12) & 0x3F)) . chr(0x80 | (($code >> 6) & 0x3F)) . chr(0x80 | ($code & 0x3F));
         }
         return $text;
      }
      // Turns the file's bytes into UTF-8 as they are read, up to the first NUL.
      class dayloom_text_filter extends php_user_filter
      {
         private $pending = '';
         private $ended = false;
         public function filter($in, $out, &$consumed, $closing): int
         {
            $bytes = $this->pending;
            while ($bucket = stream_bucket_make_writeable($in))
            {
               $consumed += $bucket->datalen;
               if (!$this->ended) $bytes .= $bucket->data;
            }
            $this->pending = '';
            if ($this->params === 'utf-16le')
            {
               // An odd byte, and a unit that starts a pair, wait for what follows; at the
               // end an odd byte is dropped.
               $whole = strlen($bytes) - strlen($bytes) % 2;
               if (!$closing && $whole >= 2 && ord($bytes[$whole - 1]) >= 0xD8 && ord($bytes[$whole - 1]) <= 0xDB) $whole -= 2;
               if (!$closing) $this->pending = (string)substr($bytes, $whole);
               $text = dayloom_from_utf16le(substr($bytes, 0, $whole));
            }
            else if ($this->params === 'windows-1252')
            {
               $text = dayloom_from_windows_1252($bytes);
            }
            else
            {
               $text = $bytes;
            }
            $end = strpos($text, "\0");
            if ($end !== false)
            {
               $text = substr($text, 0, $end);
               $this->ended = true;
               $this->pending = '';
            }
            if ($text !== '') stream_bucket_append($out, stream_bucket_new($this->stream, $text));
            return PSFS_PASS_ON;
         }
      }
      stream_filter_register('dayloom.text', 'dayloom_text_filter');
      // The file at path as UTF-8 text from its first character on (dayloom_text_encoding),
      // or false when it cannot be read.
      function dayloom_open_text($path)
      {
         if (!dayloom_readable_path($path)) return false;
         $encoding = dayloom_text_encoding($path);
         $handle = $encoding === false ? false : @fopen($path, 'rb');
         if ($handle === false) return false;
         for ($skip = $encoding[1]; $skip > 0 && !feof($handle); $skip -= strlen($mark))
         {
            $mark = @fread($handle, $skip);
            if (!is_string($mark)) break;
         }
         if ($encoding[0] !== 'utf-8' || $encoding[2]) stream_filter_append($handle, 'dayloom.text', STREAM_FILTER_READ, $encoding[0]);
         return $handle;
      }
   }
)php";

const char16_t kCsvHelpersBeforeKeys[] = uR"php(   if (!function_exists('dayloom_csv_events'))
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
      // The rows of the file as events, one at a time: columns in the order of the event record,
      // start and end joined from date and time.
      function dayloom_csv_events($path, $separator)
      {
)php";

const char16_t kCsvHelpersAfterKeys[] = uR"php(         $handle = dayloom_open_text($path);
         if ($handle === false) return;
         while (($row = dayloom_csv_row($handle, $separator)) !== false)
         {
            $row = array_pad($row, count($keys), '');
            $event = array();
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
         fclose($handle);
      }
   }
)php";

const char16_t kJsonHelpers[] = uR"php(   if (!function_exists('dayloom_json_events'))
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
)php";
// clang-format on

// Code written with LF line ends, appended with CR LF.
void AppendCode(CString& script, std::u16string_view code) {
    for (char16_t ch : code) {
        if (ch == u'\n') script += u'\r';
        script += ch;
    }
}

}  // namespace

void AppendEventHelpers(CString& script) { AppendCode(script, kEventHelpers); }

void AppendTextHelpers(CString& script) {
    AppendCode(script, kTextHelpersBeforeTable);
    script += u"            $high = array(";
    for (int byte = 0x80; byte <= 0x9F; ++byte) {
        char number[8];
        std::snprintf(number, sizeof number, "0x%04X",
                      Windows1252Character(static_cast<unsigned char>(byte)));
        if (byte > 0x80) script += u", ";
        script += CString::FromUtf8(number);
    }
    script += u");\r\n";
    AppendCode(script, kTextHelpersAfterTable);
}

void AppendCsvHelpers(CString& script) {
    AppendCode(script, kCsvHelpersBeforeKeys);
    script += u"         $keys = array(";
    for (std::u16string_view name : kEventFieldNames) {
        if (name != kEventFieldNames.front()) script += u", ";
        script += u'\'';
        script += name;
        script += u'\'';
    }
    script += u");\r\n";
    AppendCode(script, kCsvHelpersAfterKeys);
}

void AppendJsonHelpers(CString& script) { AppendCode(script, kJsonHelpers); }
