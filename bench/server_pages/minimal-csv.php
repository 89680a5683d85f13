<?php
// The least a page can do to show a CSV file's rows: read each with fgetcsv, print it as
// one JSON object, nothing checked.
$handle = fopen(__DIR__ . '/events.csv', 'rb');
echo "<script>\nvar events = [";
$separator = '';
while (($row = fgetcsv($handle, 0, ';', '"', '\\')) !== false)
{
   $event = array('title' => $row[0], 'start' => $row[1] . 'T' . $row[2], 'end' => $row[3] . 'T' . $row[4],
                  'color' => $row[5], 'url' => $row[6]);
   echo $separator, json_encode($event, JSON_UNESCAPED_SLASHES);
   $separator = ',';
}
fclose($handle);
echo "];\n</script>\n";
