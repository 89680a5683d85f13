<?php
// The events of a MySQL table, after the lines that set $mysql_host, $mysql_user,
// $mysql_password, $mysql_database and $sql from the settings (mysql_helpers.php reads them).
// A failure does not end the page: the visitor reads "SQL QUERY ERROR" above a calendar
// without events, and the server's own message goes to PHP's error log.
/*@begin@*/
   $events = dayloom_mysql_events($mysql_host, $mysql_user, $mysql_password, $mysql_database, $sql, (int)'/*@connect_seconds@*/', (int)'/*@read_seconds@*/');
   if ($events === null)
   {
      dayloom_print_message('$ID$', 'SQL QUERY ERROR');
      $events = array();
   }
