// One event as a script object: the form every events array of the header script uses.
#pragma once

#include "platform/cstring.h"

// Appends the object for one record (title|startdate|starttime|enddate|endtime|color|url,
// fields split at separator, missing fields empty); `last` leaves out the comma after the
// object. Field values are escaped for their string literals; a link that would run
// script (IsScriptLink) is left out, so the event shows without one.
void AppendEventObject(CString& script, const CString& record, char16_t separator, bool last);
