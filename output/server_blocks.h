// The pieces of the server-side PHP blocks; AppendServerEvents (server_events.h) joins them.
#pragma once

#include "platform/cstring.h"

class CSitewrightExtension;

// The readers: each starts after "<?php" and its helpers (server_helpers.h) and leaves the
// events in the PHP variable `$events`, an array or a generator.
void AppendCsvReader(const CSitewrightExtension& calendar, CString& script);
void AppendMySqlReader(const CSitewrightExtension& calendar, CString& script);
void AppendJsonReader(const CSitewrightExtension& calendar, CString& script);
