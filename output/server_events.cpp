#include "output/server_events.h"

#include "core/extension.h"

// The PHP blocks come with the server-side work.
void AppendServerEvents(const CSitewrightExtension&, CString&) {}
