<?php
// The end of a calendar's answer file, after its helpers and its reader (which leaves
// $events, or for MySQL the settings and the queries): it reads the range the visitor's
// browser asks for, from the page's folder as the page itself would, and answers it.
/*@begin@*/
   chdir(__DIR__ . '/' . '/*@back@*/');
   $range = dayloom_request_range($_GET);
/*@if mysql@*/
   $events = dayloom_mysql_events($mysql_host, $mysql_user, $mysql_password, $mysql_database, $sql, (int)'/*@connect_seconds@*/', (int)'/*@read_seconds@*/', $range, $sql_ranged);
/*@end@*/
   dayloom_answer_events($events, $range, '/*@line@*/', 'SQL QUERY ERROR', (int)'/*@limit@*/', (int)'/*@seconds@*/', (int)'/*@percent@*/', '/*@zone@*/');
