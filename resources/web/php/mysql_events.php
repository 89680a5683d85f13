<?php
// The events of a MySQL table, after the lines that set $mysql_host, $mysql_user,
// $mysql_password, $mysql_database and $sql from the settings. Reporting is switched off so
// that every PHP version from 7.4 returns false instead of throwing (8.1 and later throw by
// default); the "@" keeps the connect warning out of the script. A failure does not end the
// page: the visitor reads the server's message in the calendar's place.
/*@begin@*/
   $events = array();
   $events_error = null;
   mysqli_report(MYSQLI_REPORT_OFF);
   $db = @mysqli_connect($mysql_host, $mysql_user, $mysql_password);
   if (!$db) $events_error = mysqli_connect_error();
   else if (!mysqli_select_db($db, $mysql_database) || !mysqli_set_charset($db, 'utf8mb4')) $events_error = mysqli_error($db);
   $result = $events_error === null ? mysqli_query($db, $sql) : false;
   if ($events_error === null && !$result) $events_error = mysqli_error($db);
   while ($result && ($row = mysqli_fetch_array($result, MYSQLI_ASSOC)))
   {
      $event = array(
      'title' => $row['name'],
      'start' => $row['start'],
      'end' => $row['end'],
      'color' => $row['color'],
      'url' => $row['url']);
      if (isset($row['rrule'])) $event['rrule'] = $row['rrule'];
      if (isset($row['exdate'])) $event['exdate'] = $row['exdate'];
      $events[] = $event;
   }
   if ($db) mysqli_close($db);
   if ($events_error !== null) dayloom_print_message('$ID$', 'SQL QUERY ERROR: ' . $events_error);
