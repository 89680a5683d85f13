<?php
// A file on the web server read as text, decoded as on the designer's machine. The table
// of the Windows-1252 bytes 0x80 to 0x9F is filled in from the designer's own code page.
/*@begin@*/
   if (!function_exists('dayloom_open_text'))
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
      // the mark, whether a NUL ends the text, a digest of all its bytes), or false when the
      // file cannot be read.
      function dayloom_text_encoding($path)
      {
         $handle = @fopen($path, 'rb');
         if ($handle === false) return false;
         $digest = hash_init('crc32b');
         $head = '';
         $valid = true;
         $nul = false;
         $utf16 = false;
         $carry = '';
         while (!feof($handle))
         {
            $chunk = @fread($handle, 65536);
            if (!is_string($chunk))
            {
               fclose($handle);
               return false;
            }
            hash_update($digest, $chunk);
            if (!$valid || $nul || $utf16) continue;
            if (strlen($head) < 3) $head .= substr($chunk, 0, 3 - strlen($head));
            if (strlen($head) >= 2 && substr($head, 0, 2) === "\xFF\xFE")
            {
               $utf16 = true;
               continue;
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
         $digest = hash_final($digest);
         if ($utf16) return array('utf-16le', 2, true, $digest);
         if ($valid && $carry !== '') $valid = false;
         if (!$valid) return array('windows-1252', 0, true, $digest);
         return array('utf-8', substr($head, 0, 3) === "\xEF\xBB\xBF" ? 3 : 0, $nul, $digest);
      }
      // Windows-1252 bytes as UTF-8; the five bytes the code page leaves undefined become the
      // C1 controls of the same value.
      function dayloom_from_windows_1252($bytes)
      {
         static $table = null;
         if ($table === null)
         {
            $high = array(/*@windows_1252@*/);
            $table = array();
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
      // Adds the file's bytes, as they are read, to the digest in params->read, and keeps the
      // last two in params->tail.
      class dayloom_digest_filter extends php_user_filter
      {
         public function filter($in, $out, &$consumed, $closing): int
         {
            while ($bucket = stream_bucket_make_writeable($in))
            {
               hash_update($this->params->read, $bucket->data);
               $this->params->tail = substr($this->params->tail . $bucket->data, -2);
               $consumed += $bucket->datalen;
               stream_bucket_append($out, $bucket);
            }
            return PSFS_PASS_ON;
         }
      }
      stream_filter_register('dayloom.digest', 'dayloom_digest_filter');
      // The file at path as UTF-8 text from its first character on (dayloom_text_encoding),
      // or false when it cannot be read. $check gets what dayloom_file_changed compares: the
      // digest of the bytes the encoding was told from, and the digest of those read now.
      function dayloom_open_text($path, &$check = null)
      {
         if (!dayloom_readable_path($path)) return false;
         $encoding = dayloom_text_encoding($path);
         $handle = $encoding === false ? false : @fopen($path, 'rb');
         if ($handle === false) return false;
         $check = (object)array('first' => $encoding[3], 'read' => hash_init('crc32b'), 'tail' => '');
         stream_filter_append($handle, 'dayloom.digest', STREAM_FILTER_READ, $check);
         for ($skip = $encoding[1]; $skip > 0 && !feof($handle); $skip -= strlen($mark))
         {
            $mark = @fread($handle, $skip);
            if (!is_string($mark)) break;
         }
         if ($encoding[0] !== 'utf-8' || $encoding[2]) stream_filter_append($handle, 'dayloom.text', STREAM_FILTER_READ, $encoding[0]);
         return $handle;
      }
      // What tells a file on the server apart from itself rewritten: its inode, size and
      // times; null for a path that is no readable file, or an address.
      function dayloom_file_state($path)
      {
         if (!dayloom_readable_path($path) || preg_match('~^[a-z][a-z0-9+.-]*://~i', $path)) return null;
         clearstatcache(true, $path);
         $stat = @stat($path);
         return $stat === false ? null : array($stat['ino'], $stat['size'], $stat['mtime'], $stat['ctime']);
      }
      // Whether the file, read to its end through a handle of dayloom_open_text (with $check)
      // from state $before on, changed while it was read: another inode, size or time now,
      // or other bytes than those its encoding was told from (a rewrite within the same
      // second, to the same size, leaves the times as they were).
      function dayloom_file_changed($path, $before, $check)
      {
         if ($before === null) return false;
         return hash_final($check->read) !== $check->first || dayloom_file_state($path) !== $before;
      }
      // Whether the file read through $check ends without a line break: its last row may be
      // cut, by a rewrite that stopped a moment, or the file ends so.
      function dayloom_file_cut($check)
      {
         $tail = $check->tail;
         return $tail !== '' && !in_array(substr($tail, -1), array("\n", "\r"), true) && !in_array($tail, array("\n\0", "\r\0"), true);
      }
      // A file emptied a moment ago is most likely being written.
      function dayloom_file_emptied($state)
      {
         return $state !== null && $state[1] === 0 && time() - $state[2] < 2;
      }
   }
