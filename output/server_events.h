// Events read by generated PHP on the web server each time the page is requested.
#pragma once

#include "platform/cstring.h"

class CSitewrightExtension;

// The PHP block of a server-side source (1 CSV, 2 MySQL, 4 JSON), ending with the
// script line that defines `events`.
void AppendServerEvents(const CSitewrightExtension& calendar, CString& script);
