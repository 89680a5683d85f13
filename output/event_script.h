// One event as a script object: the form every events array of the header script uses.
#pragma once

#include "platform/cstring.h"

// Appends the object for one record (title|startdate|starttime|enddate|endtime|color|url,
// fields split at separator); `last` leaves out the comma after the object.
void AppendEventObject(CString& script, const CString& record, char16_t separator, bool last);
