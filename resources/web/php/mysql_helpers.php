<?php
// How a server-side block reads a MySQL table: connected with timeouts, the rows read as they
// come. Declared once per page: a page may hold several calendars.
/*@begin@*/
   if (!function_exists('dayloom_mysql_events'))
   {
      // The rows of the query as events, as the server sends them (an unbuffered result, so a
      // long table needs no more memory than one row), or null when the server cannot be
      // reached within $connect seconds, answers no read within $read seconds, or refuses the
      // query. The server's message goes to PHP's error log only: it may name tables and users.
      // Reporting is switched off so that every PHP version from 7.4 returns false instead of
      // throwing (8.1 and later throw by default).
      function dayloom_mysql_events($host, $user, $password, $database, $sql, $connect, $read)
      {
         mysqli_report(MYSQLI_REPORT_OFF);
         $db = mysqli_init();
         if ($db === false) return null;
         mysqli_options($db, MYSQLI_OPT_CONNECT_TIMEOUT, $connect);
         if (defined('MYSQLI_OPT_READ_TIMEOUT')) mysqli_options($db, MYSQLI_OPT_READ_TIMEOUT, $read);
         $error = null;
         $result = false;
         if (!@mysqli_real_connect($db, $host, $user, $password)) $error = mysqli_connect_error();
         else if (!mysqli_select_db($db, $database) || !mysqli_set_charset($db, 'utf8mb4')) $error = mysqli_error($db);
         else if (!($result = mysqli_query($db, $sql, MYSQLI_USE_RESULT))) $error = mysqli_error($db);
         if ($error === null) return dayloom_mysql_rows($db, $result);
         error_log('dayloom: MySQL: ' . $error);
         @mysqli_close($db);
         return null;
      }
      // The rows as events, one at a time. Returns true when the server stopped answering
      // before the last row.
      function dayloom_mysql_rows($db, $result)
      {
         try
         {
            while ($row = mysqli_fetch_array($result, MYSQLI_ASSOC))
            {
               $event = array(
               'title' => $row['name'],
               'start' => $row['start'],
               'end' => $row['end'],
               'color' => $row['color'],
               'url' => $row['url']);
               // Columns a table may have; one it lacks is no field of the event.
               foreach (array('rrule', 'exdate', 'description', 'location', 'category', 'status') as $column)
               {
                  if (isset($row[$column])) $event[$column] = $row[$column];
               }
               yield $event;
            }
            $failed = mysqli_errno($db) !== 0;
            if ($failed) error_log('dayloom: MySQL: ' . mysqli_error($db));
            return $failed;
         }
         finally
         {
            // Also when the reading stops early: the rest of the rows is not waited for.
            @mysqli_close($db);
         }
      }
   }
