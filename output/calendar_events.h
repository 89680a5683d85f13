// The events arrays of the iCalendar sources.
#pragma once

#include <cstddef>

#include "platform/cstring.h"

class CSitewrightExtension;

// Source 6: the events array of the iCalendar file localFilePath, read with libical afresh on
// every call; repeats drawn out over PageRange (calendar_file.h). An unreadable file gives an
// array with no objects. The script takes room for roomAfter units more.
void AppendCalendarFileEvents(const CSitewrightExtension& calendar, CString& script,
                              size_t roomAfter = 0);
