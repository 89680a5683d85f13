// Events read from files on the designer's machine while the page is generated.
#pragma once

#include "platform/cstring.h"

class CSitewrightExtension;

// The events array of a local CSV file (source 0) or Access table (source 3).
void AppendLocalEvents(const CSitewrightExtension& calendar, CString& script);
