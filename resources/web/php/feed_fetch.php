<?php
// The PHP that fetches an iCalendar feed from another server and keeps its copies: declared
// once per page, called with the typed address only.
/*@begin@*/
   if (!function_exists('dayloom_fetch_feed'))
   {
      // The feed's text, or null and why. A copy younger than $keep seconds is served as it
      // is; an older one is served at once while one worker, after its page is sent, fetches
      // the feed again; a failed fetch is remembered $retry seconds, in which nobody asks the
      // feed again. Without a copy, a visitor waits at most $seconds for the one fetch of all
      // workers. Copies live in a folder private to PHP's user.
      function dayloom_fetch_feed($address, $seconds, $limit, $keep, $retry)
      {
         $folder = dayloom_feed_folder();
         if ($folder === null)
         {
            error_log('dayloom: no private folder for feed copies (' . sys_get_temp_dir() . '); the feed is fetched on every visit');
            return dayloom_fetch_feed_now($address, $seconds, $limit);
         }
         $key = $folder . '/' . sha1($address);
         $now = time();
         $copy = dayloom_feed_file($key . '.ics', $limit);
         $failed = dayloom_feed_file($key . '.failed', 1024);
         $resting = $failed !== null && $now - $failed['time'] < $retry;
         if ($copy !== null)
         {
            if ($now - $copy['time'] >= $keep && !$resting)
            {
               $lock = dayloom_feed_lock($key, null);
               if ($lock !== null) register_shutdown_function('dayloom_renew_feed_later', $lock, $address, $key, $seconds, $limit, $keep, $retry);
            }
            return array('text' => $copy['text'], 'error' => null);
         }
         if ($resting) return array('text' => null, 'error' => 'failed ' . ($now - $failed['time']) . ' s ago: ' . $failed['text']);
         $deadline = microtime(true) + $seconds;
         $lock = dayloom_feed_lock($key, $deadline);
         if ($lock === null) return array('text' => null, 'error' => 'no answer in time');
         $result = dayloom_renew_feed($address, $key, $deadline - microtime(true), $limit, $keep, $retry);
         dayloom_feed_unlock($lock);
         return $result;
      }
      // After the page is sent (php-fpm), so its visitor does not wait for the feed either.
      function dayloom_renew_feed_later($lock, $address, $key, $seconds, $limit, $keep, $retry)
      {
         if (function_exists('fastcgi_finish_request')) fastcgi_finish_request();
         dayloom_renew_feed($address, $key, $seconds, $limit, $keep, $retry);
         dayloom_feed_unlock($lock);
      }
      // Under the feed's lock: fetches it unless another worker just did, and keeps the copy,
      // or the failure.
      function dayloom_renew_feed($address, $key, $seconds, $limit, $keep, $retry)
      {
         $now = time();
         $copy = dayloom_feed_file($key . '.ics', $limit);
         if ($copy !== null && $now - $copy['time'] < $keep) return array('text' => $copy['text'], 'error' => null);
         $failed = dayloom_feed_file($key . '.failed', 1024);
         if ($failed !== null && $now - $failed['time'] < $retry)
            return $copy !== null ? array('text' => $copy['text'], 'error' => null) : array('text' => null, 'error' => $failed['text']);
         $result = dayloom_fetch_feed_now($address, max(1, $seconds), $limit);
         if ($result['text'] !== null)
         {
            dayloom_feed_write($key . '.ics', $result['text']);
            @unlink($key . '.failed');
            return $result;
         }
         error_log('dayloom: feed ' . $address . ': ' . $result['error']);
         dayloom_feed_write($key . '.failed', $result['error']);
         return $copy !== null ? array('text' => $copy['text'], 'error' => null) : $result;
      }
      // The id of PHP's user, as the files it makes carry it.
      function dayloom_feed_uid()
      {
         static $uid = false;
         if ($uid !== false) return $uid;
         if (function_exists('posix_geteuid')) return $uid = posix_geteuid();
         $probe = @tmpfile();
         if ($probe === false) return $uid = null;
         $stat = fstat($probe);
         fclose($probe);
         return $uid = $stat['uid'];
      }
      // A folder for the copies that only PHP's user can enter: in the temporary folder, or
      // beside the page when the one there is another user's; null when neither is.
      function dayloom_feed_folder()
      {
         $uid = dayloom_feed_uid();
         if ($uid === null) return null;
         foreach (array(rtrim(sys_get_temp_dir(), '/\\') . '/dayloom-feeds-' . $uid, __DIR__ . '/.dayloom-feeds') as $folder)
         {
            if (@lstat($folder) === false) @mkdir($folder, 0700);
            $stat = @lstat($folder);
            if ($stat !== false && ($stat['mode'] & 0170000) === 0040000 && $stat['uid'] === $uid && ($stat['mode'] & 0077) === 0) return $folder;
         }
         return null;
      }
      // A file of the folder as array(text, time): a regular file of PHP's user (no link),
      // dated no later than now, at most $limit bytes; null otherwise.
      function dayloom_feed_file($path, $limit)
      {
         $stat = @lstat($path);
         if ($stat === false || ($stat['mode'] & 0170000) !== 0100000 || $stat['uid'] !== dayloom_feed_uid() || $stat['mtime'] > time()) return null;
         $handle = @fopen($path, 'rb');
         if ($handle === false) return null;
         $opened = fstat($handle);
         $text = $opened['ino'] === $stat['ino'] && $opened['dev'] === $stat['dev'] ? stream_get_contents($handle, $limit + 1) : false;
         fclose($handle);
         if (!is_string($text) || strlen($text) > $limit) return null;
         return array('text' => $text, 'time' => $stat['mtime']);
      }
      // Writes the file whole or not at all: through a temporary of its own, made exclusively
      // (a leftover or a link there is removed first, never followed), removed when the write fails.
      function dayloom_feed_write($path, $text)
      {
         $part = $path . '.part';
         @unlink($part);
         $handle = @fopen($part, 'xb');
         if ($handle === false) return false;
         $written = @fwrite($handle, $text);
         $whole = $written === strlen($text) && @fflush($handle);
         if (!@fclose($handle)) $whole = false;
         if ($whole && @rename($part, $path)) return true;
         @unlink($part);
         return false;
      }
      // The feed's lock, taken at once ($deadline null) or by $deadline; null when not had.
      function dayloom_feed_lock($key, $deadline)
      {
         $path = $key . '.lock';
         $stat = @lstat($path);
         if ($stat !== false && (($stat['mode'] & 0170000) !== 0100000 || $stat['uid'] !== dayloom_feed_uid())) return null;
         $handle = @fopen($path, 'c');
         if ($handle === false) return null;
         for (;;)
         {
            if (@flock($handle, LOCK_EX | LOCK_NB)) return $handle;
            if ($deadline === null || microtime(true) >= $deadline) break;
            usleep(20000);
         }
         fclose($handle);
         return null;
      }
      function dayloom_feed_unlock($lock)
      {
         flock($lock, LOCK_UN);
         fclose($lock);
      }
      // Whether an address may be reached by a redirect: none of loopback, private, shared,
      // link-local, multicast, reserved or unspecified, in IPv4 or IPv6, and no IPv6 form that
      // carries an IPv4 address (mapped, compatible, NAT64, 6to4) of those.
      function dayloom_public_ip($ip)
      {
         $bytes = @inet_pton($ip);
         if ($bytes === false) return false;
         if (strlen($bytes) === 16)
         {
            $embedded = null;
            if (substr($bytes, 0, 12) === str_repeat("\0", 10) . "\xFF\xFF" || substr($bytes, 0, 12) === str_repeat("\0", 12)) $embedded = substr($bytes, 12, 4);
            else if (substr($bytes, 0, 12) === "\x00\x64\xFF\x9B" . str_repeat("\0", 8)) $embedded = substr($bytes, 12, 4);
            else if (substr($bytes, 0, 2) === "\x20\x02") $embedded = substr($bytes, 2, 4);
            if ($embedded !== null) return dayloom_public_ip(inet_ntop($embedded));
            if (ord($bytes[0]) === 0xFF) return false;
         }
         else if (ord($bytes[0]) >= 224)
         {
            return false;
         }
         $text = inet_ntop($bytes);
         if (defined('FILTER_FLAG_GLOBAL_RANGE')) return filter_var($text, FILTER_VALIDATE_IP, FILTER_FLAG_GLOBAL_RANGE) !== false;
         if (strlen($bytes) === 4 && ord($bytes[0]) === 100 && (ord($bytes[1]) & 0xC0) === 64) return false;
         return filter_var($text, FILTER_VALIDATE_IP, FILTER_FLAG_NO_PRIV_RANGE | FILTER_FLAG_NO_RES_RANGE) !== false;
      }
      // The addresses a host name stands for, looked up once; an address in brackets or
      // dotted form stands for itself.
      function dayloom_host_addresses($host)
      {
         $bare = trim($host, '[]');
         if (@inet_pton($bare) !== false) return array($bare);
         $found = @gethostbynamel($host);
         $found = is_array($found) ? $found : array();
         if (!$found && function_exists('dns_get_record'))
         {
            foreach ((array)@dns_get_record($host, DNS_AAAA) as $record)
            {
               if (isset($record['ipv6'])) $found[] = $record['ipv6'];
            }
         }
         return $found;
      }
      // A Location header's address read against the address that sent it (RFC 3986, 5.2).
      function dayloom_resolve_url($base, $location)
      {
         if (preg_match('~^[a-z][a-z0-9+.-]*:~i', $location)) return $location;
         $parts = parse_url($base);
         $origin = $parts['scheme'] . '://' . $parts['host'] . (isset($parts['port']) ? ':' . $parts['port'] : '');
         if (substr($location, 0, 2) === '//') return $parts['scheme'] . ':' . $location;
         $path = isset($parts['path']) ? $parts['path'] : '/';
         if ($location === '') return $base;
         if ($location[0] === '?') return $origin . $path . $location;
         if ($location[0] === '#') return $base;
         if ($location[0] !== '/') $location = substr($path, 0, strrpos($path, '/') + 1) . $location;
         // Dot segments go.
         $query = '';
         if (($at = strcspn($location, '?#')) < strlen($location))
         {
            $query = substr($location, $at);
            $location = substr($location, 0, $at);
         }
         $segments = array();
         $pieces = explode('/', $location);
         foreach ($pieces as $i => $segment)
         {
            if ($segment === '..') array_pop($segments);
            else if ($segment !== '.') $segments[] = $segment;
            if (($segment === '.' || $segment === '..') && $i === count($pieces) - 1) $segments[] = '';
         }
         $path = '/' . ltrim(implode('/', $segments), '/');
         return $origin . $path . $query;
      }
      // One fetch: http and https only, at most 3 redirects, $limit bytes and $seconds seconds.
      // Each hop's host is looked up once and the connection made to that address; a hop away
      // from the typed address's own host and port must lead to public addresses only.
      function dayloom_fetch_feed_now($address, $seconds, $limit)
      {
         $deadline = microtime(true) + $seconds;
         $typed = parse_url($address);
         $url = $address;
         for ($hop = 0; $hop <= 3; $hop++)
         {
            $parts = parse_url($url);
            $scheme = strtolower(isset($parts['scheme']) ? $parts['scheme'] : '');
            if (($scheme !== 'http' && $scheme !== 'https') || !isset($parts['host']) || $parts['host'] === '')
               return array('text' => null, 'error' => 'not an http or https address');
            $host = strtolower($parts['host']);
            $port = isset($parts['port']) ? $parts['port'] : ($scheme === 'https' ? 443 : 80);
            $typedPort = isset($typed['port']) ? $typed['port'] : (strtolower($typed['scheme']) === 'https' ? 443 : 80);
            $own = $hop === 0 || ($scheme === strtolower($typed['scheme']) && $host === strtolower($typed['host']) && $port === $typedPort);
            $addresses = dayloom_host_addresses($host);
            if (!$addresses) return array('text' => null, 'error' => 'cannot find ' . $host);
            foreach ($addresses as $ip)
            {
               if (!$own && !dayloom_public_ip($ip)) return array('text' => null, 'error' => 'a redirect to ' . $ip . ' was refused: not a public address');
            }
            $ip = $addresses[0];
            $pinned = $scheme . '://' . (strpos($ip, ':') !== false ? '[' . $ip . ']' : $ip) . ':' . $port .
                      (isset($parts['path']) ? $parts['path'] : '/') . (isset($parts['query']) ? '?' . $parts['query'] : '');
            $name = $parts['host'] . (isset($parts['port']) ? ':' . $parts['port'] : '');
            $context = stream_context_create(array(
               'http' => array('method' => 'GET', 'timeout' => max(0.5, $deadline - microtime(true)), 'follow_location' => 0,
                               'ignore_errors' => true, 'header' => "Host: $name\r\nAccept: text/calendar\r\n"),
               'ssl' => array('peer_name' => trim($parts['host'], '[]'))));
            $handle = @fopen($pinned, 'rb', false, $context);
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
               $url = dayloom_resolve_url($url, $location);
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
