<?php
// The PHP that fetches an iCalendar feed from another server: declared once per page,
// called with the typed address only.
/*@begin@*/
   if (!function_exists('dayloom_fetch_feed'))
   {
      // The feed's text, or null and why: http and https only, at most 3 redirects,
      // $limit bytes and $seconds seconds; a copy is kept for $keep seconds, and an
      // older copy still serves when the feed fails.
      function dayloom_fetch_feed($address, $seconds, $limit, $keep)
      {
         $cache = rtrim(sys_get_temp_dir(), '/\\') . '/dayloom-feed-' . sha1($address) . '.ics';
         $age = @filemtime($cache);
         if ($age !== false && time() - $age < $keep)
         {
            $text = @file_get_contents($cache);
            if ($text !== false) return array('text' => $text, 'error' => null);
         }
         $result = dayloom_fetch_feed_now($address, $seconds, $limit);
         if ($result['text'] !== null)
         {
            $part = $cache . '.' . getmypid();
            if (@file_put_contents($part, $result['text']) !== false) @rename($part, $cache);
            return $result;
         }
         $text = $age !== false ? @file_get_contents($cache) : false;
         return $text !== false ? array('text' => $text, 'error' => null) : $result;
      }
      function dayloom_fetch_feed_now($url, $seconds, $limit)
      {
         $deadline = microtime(true) + $seconds;
         for ($hop = 0; $hop <= 3; $hop++)
         {
            $scheme = strtolower((string) parse_url($url, PHP_URL_SCHEME));
            if ($scheme !== 'http' && $scheme !== 'https')
               return array('text' => null, 'error' => 'not an http or https address');
            $context = stream_context_create(array('http' => array('method' => 'GET',
               'timeout' => max(1, $deadline - microtime(true)), 'follow_location' => 0,
               'ignore_errors' => true, 'header' => "Accept: text/calendar\r\n")));
            $handle = @fopen($url, 'rb', false, $context);
            if ($handle === false) return array('text' => null, 'error' => 'no answer');
            $meta = stream_get_meta_data($handle);
            $status = 0;
            $location = null;
            foreach ((isset($meta['wrapper_data']) ? $meta['wrapper_data'] : array()) as $header)
            {
               if (preg_match('~^HTTP/\S+\s+(\d{3})~', $header, $m)) $status = (int) $m[1];
               if (preg_match('~^Location:\s*(.+)$~i', $header, $m)) $location = trim($m[1]);
            }
            if ($status >= 300 && $status < 400 && $location !== null)
            {
               fclose($handle);
               if ($location[0] === '/')
               {
                  $parts = parse_url($url);
                  $location = $parts['scheme'] . '://' . $parts['host'] .
                     (isset($parts['port']) ? ':' . $parts['port'] : '') . $location;
               }
               $url = $location;
               continue;
            }
            if ($status !== 200)
            {
               fclose($handle);
               return array('text' => null, 'error' => 'HTTP status ' . $status);
            }
            $text = '';
            while (!feof($handle))
            {
               stream_set_timeout($handle, max(1, (int) ceil($deadline - microtime(true))));
               $chunk = fread($handle, 65536);
               $info = stream_get_meta_data($handle);
               if ($chunk === false || $info['timed_out'] || microtime(true) > $deadline)
               {
                  fclose($handle);
                  return array('text' => null, 'error' => 'too slow');
               }
               $text .= $chunk;
               if (strlen($text) > $limit)
               {
                  fclose($handle);
                  return array('text' => null, 'error' => 'too large');
               }
            }
            fclose($handle);
            if (strpos($text, 'BEGIN:VCALENDAR') === false)
               return array('text' => null, 'error' => 'not an iCalendar file');
            return array('text' => $text, 'error' => null);
         }
         return array('text' => null, 'error' => 'too many redirects');
      }
   }
