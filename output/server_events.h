// Events read by generated PHP on the web server each time the page is requested.
#pragma once

#include "platform/cstring.h"

class CSitewrightExtension;

// The PHP block of a server-side source (1 CSV file, 2 MySQL table, 4 JSON document), from
// "<?php" to the script line that defines `events`; nothing for any other source. Setting
// values are escaped for the PHP literals they land in, so PHP (and for the query, the
// database server) sees them as typed. What the block does on the server: the file or table
// is read per request; a missing or unreadable file gives an empty list; a database failure
// ends the page with "SQL QUERY ERROR: " and the server's message.
void AppendServerEvents(const CSitewrightExtension& calendar, CString& script);
