<?php
// Prepended to every page of the benchmark: the page's peak memory, logged when it ends.
register_shutdown_function(function () {
   file_put_contents(sys_get_temp_dir() . '/dayloom-peak.log',
                     $_SERVER['REQUEST_URI'] . ' ' . memory_get_peak_usage() . "\n", FILE_APPEND | LOCK_EX);
});
