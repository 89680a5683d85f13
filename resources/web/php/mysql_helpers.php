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
      //
      // With $range (array(first day, last day) as YYYYMMDD), the first of the queries $ranged
      // that the server takes is run instead, its three "?" bound to the last day, the first
      // and the first: a query that names a column the table lacks (the rule's) gives way to
      // the next.
      function dayloom_mysql_events($host, $user, $password, $database, $sql, $connect, $read, $range = null, $ranged = array())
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
         else if ($range !== null) $result = dayloom_mysql_ranged($db, $range, $ranged, $error);
         else if (!($result = mysqli_query($db, $sql, MYSQLI_USE_RESULT))) $error = mysqli_error($db);
         if ($error === null) return dayloom_mysql_rows($db, $result);
         error_log('dayloom: MySQL: ' . $error);
         @mysqli_close($db);
         return null;
      }
      // The executed statement of the first query of $ranged the server takes, with the days
      // of $range as bound parameters (nothing of the request is ever part of the SQL), or
      // false with $error set.
      function dayloom_mysql_ranged($db, $range, $ranged, &$error)
      {
         $from = substr($range[0], 0, 4) . '-' . substr($range[0], 4, 2) . '-' . substr($range[0], 6, 2);
         $to = substr($range[1], 0, 4) . '-' . substr($range[1], 4, 2) . '-' . substr($range[1], 6, 2);
         foreach ($ranged as $sql)
         {
            $statement = mysqli_prepare($db, $sql);
            if ($statement === false && mysqli_errno($db) === 1054) continue;  // unknown column
            if ($statement === false) break;
            if (mysqli_stmt_bind_param($statement, 'sss', $to, $from, $from) && mysqli_stmt_execute($statement)) return $statement;
            $error = mysqli_stmt_error($statement);
            return false;
         }
         $error = mysqli_error($db);
         return false;
      }
      // The rows as events, one at a time, of a result or an executed statement (read as the
      // server sends them: its rows are bound, not stored). Returns true when the server
      // stopped answering before the last row.
      function dayloom_mysql_rows($db, $result)
      {
         try
         {
            $statement = $result instanceof mysqli_stmt;
            if ($statement)
            {
               $row = array();
               $bound = array();
               foreach (mysqli_fetch_fields(mysqli_stmt_result_metadata($result)) as $field)
               {
                  $row[$field->name] = null;
                  $bound[] = &$row[$field->name];
               }
               mysqli_stmt_bind_result($result, ...$bound);
            }
            while ($statement ? mysqli_stmt_fetch($result) : ($row = mysqli_fetch_array($result, MYSQLI_ASSOC)))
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
            $failed = ($statement ? mysqli_stmt_errno($result) : mysqli_errno($db)) !== 0;
            if ($failed) error_log('dayloom: MySQL: ' . ($statement ? mysqli_stmt_error($result) : mysqli_error($db)));
            return $failed;
         }
         finally
         {
            // Also when the reading stops early: the rest of the rows is not waited for.
            @mysqli_close($db);
         }
      }
   }
