// The pieces of the server-side PHP blocks; AppendServerEvents (server_events.h) joins them.
#pragma once

#include "platform/cstring.h"

class CSitewrightExtension;

// The readers: each starts after "<?php" and its helpers (server_helpers.h) and leaves the
// events in the PHP variable `$events`, an array or a generator.
void AppendCsvReader(const CSitewrightExtension& calendar, CString& script);
void AppendMySqlReader(const CSitewrightExtension& calendar, CString& script);

// The MySQL settings and the query of every row ($sql) alone; ranged adds $sql_ranged, the
// queries of one range (dayloom_mysql_events).
void AppendMySqlSettings(const CSitewrightExtension& calendar, CString& script, bool ranged);
void AppendJsonReader(const CSitewrightExtension& calendar, CString& script);
