<?php
// The parts of a repeat rule that dayloom_repeat (event_helpers.php) lets through, each with
// the values it takes: those that the page's rrule plugin and the designer's checks read
// alike. $day and $parts are dayloom_repeat's.
/*@begin@*/
         $values = array(
            'FREQ' => '/^(?:DAILY|WEEKLY|MONTHLY|YEARLY)$/',
            'INTERVAL' => '/^[1-9][0-9]{0,3}$/',
            'COUNT' => '/^[1-9][0-9]{0,4}$/',
            'UNTIL' => '/^[0-9]{8}(?:T[0-9]{6})?$/',
            'BYDAY' => in_array($parts['FREQ'], array('MONTHLY', 'YEARLY')) ? "/^(?:[+-]?[1-5]?$day)(?:,[+-]?[1-5]?$day)*$/" : "/^$day(?:,$day)*$/",
            'BYMONTHDAY' => '/^-?(?:[1-9]|[12][0-9]|3[01])(?:,-?(?:[1-9]|[12][0-9]|3[01]))*$/',
            'BYMONTH' => '/^(?:[1-9]|1[0-2])(?:,(?:[1-9]|1[0-2]))*$/',
            // the plugin stops on a position beyond a year's days
            'BYSETPOS' => '/^-?(?:[1-9][0-9]?|[12][0-9]{2}|3[0-5][0-9]|36[0-6])(?:,-?(?:[1-9][0-9]?|[12][0-9]{2}|3[0-5][0-9]|36[0-6]))*$/',
            'WKST' => "/^$day$/");
