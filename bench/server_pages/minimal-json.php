<?php
// The least a page can do to show a JSON document's events: decode it, print it again.
$events = json_decode(file_get_contents(__DIR__ . '/events.json'));
echo "<script>\nvar events = ", json_encode($events, JSON_UNESCAPED_SLASHES), ";\n</script>\n";
