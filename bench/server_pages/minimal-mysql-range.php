<?php
// The least a range answer can do: one prepared query on the start and end columns, served by
// the table's index on them, each row printed as one JSON object, nothing checked. The
// connection is the benchmark's (bench-config.php); start and end are FullCalendar's.
require __DIR__ . '/bench-config.php';
$db = mysqli_connect($mysql_host, $mysql_user, $mysql_password, $mysql_database);
mysqli_set_charset($db, 'utf8mb4');
$statement = mysqli_prepare($db, "SELECT name AS title, CONCAT(startdate, 'T', starttime) AS start, " .
                                 "CONCAT(enddate, 'T', endtime) AS end, color, url FROM `$mysql_table` " .
                                 "WHERE startdate < ? AND enddate >= ?");
$start = substr($_GET['start'], 0, 10);
$end = substr($_GET['end'], 0, 10);
mysqli_stmt_bind_param($statement, 'ss', $end, $start);
mysqli_stmt_execute($statement);
$result = mysqli_stmt_get_result($statement);
header('Content-Type: application/json');
echo '[';
$separator = '';
while ($row = mysqli_fetch_assoc($result))
{
   echo $separator, json_encode($row, JSON_UNESCAPED_SLASHES);
   $separator = ',';
}
echo ']';
mysqli_close($db);
