// Events read by generated PHP on the web server each time the page is requested.
#pragma once

#include "platform/cstring.h"

class CSitewrightExtension;

// The PHP block of a server-side source (1 CSV file, 2 MySQL table, 4 JSON document), from
// "<?php" to the script line that defines `events`; nothing for any other source. Setting
// values are escaped for the PHP literals they land in, so PHP (and for the query, the
// database server) sees them as typed. What the block does on the server: the file or table
// is read per request and its events printed as they are read, within the budget of
// server_budget.h; files are decoded as on the designer's machine, and one that changed while
// it was read is read again once; a file that cannot be read gives an empty list and prints
// nothing else; past the budget, or when a file keeps changing or is damaged, the calendar
// shows the events read under a line that says some could not be loaded, in the calendar's
// language (page_words.h); a database that cannot be reached in time or
// refuses the query gives a calendar without events under "SQL QUERY ERROR", and the
// server's message goes to PHP's error log.
void AppendServerEvents(const CSitewrightExtension& calendar, CString& script);
