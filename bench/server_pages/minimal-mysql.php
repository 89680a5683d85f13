<?php
// The least a page can do to show a table's rows: one unbuffered query, each row printed as
// one JSON object, nothing checked. The connection is the benchmark's (bench-config.php).
require __DIR__ . '/bench-config.php';
$db = mysqli_connect($mysql_host, $mysql_user, $mysql_password, $mysql_database);
mysqli_set_charset($db, 'utf8mb4');
$result = mysqli_query($db, "SELECT name AS title, CONCAT(startdate, 'T', starttime) AS start, " .
                            "CONCAT(enddate, 'T', endtime) AS end, color, url FROM `$mysql_table`",
                       MYSQLI_USE_RESULT);
echo "<script>\nvar events = [";
$separator = '';
while ($row = mysqli_fetch_assoc($result))
{
   echo $separator, json_encode($row, JSON_UNESCAPED_SLASHES);
   $separator = ',';
}
mysqli_free_result($result);
mysqli_close($db);
echo "];\n</script>\n";
