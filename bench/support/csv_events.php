<?php
// The events array that the library writes at publish time for a local CSV file, made by
// PHP from the same file to the same bytes: each line trimmed, split at the separator into
// seven fields (text after a seventh separator ignored), escaped for a single-quoted string.
//   php csv_events.php FILE SEPARATOR > events.js
$file = fopen($argv[1], 'rb');
$separator = $argv[2];
$escapes = ['\\' => '\\\\', "'" => "\\'", '"' => '\\"', "\r" => '\\r', "\n" => '\\n',
            '<' => '\\x3C'];
$objects = [];
while (($line = fgets($file)) !== false) {
    $line = trim($line, " \t\n\r\v\f");
    if ($line === '') continue;
    $f = array_pad(explode($separator, $line, 8), 7, '');
    $o = "      {\r\n         title: '" . strtr($f[0], $escapes) . "',\r\n";
    if ($f[5] !== '') $o .= "         color: '" . strtr($f[5], $escapes) . "',\r\n";
    $o .= "         start: '" . strtr($f[1], $escapes);
    if ($f[2] !== '') $o .= 'T' . strtr($f[2], $escapes);
    if ($f[3] !== '' || $f[4] !== '') {
        $o .= "',\r\n         end: '" . strtr($f[3], $escapes);
        if ($f[4] !== '') $o .= 'T' . strtr($f[4], $escapes);
    }
    if ($f[6] !== '' && substr($f[6], 0, 11) !== 'javascript:')
        $o .= "',\r\n         url: '" . strtr($f[6], $escapes);
    $objects[] = $o . "'\r\n      }";
}
echo "   var events = [\r\n", implode(",\r\n", $objects), $objects ? "\r\n" : '', "      ];\r\n";
