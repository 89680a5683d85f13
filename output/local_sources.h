// Events read from files on the designer's machine while the page is generated.
#pragma once

#include "platform/cstring.h"

class CSitewrightExtension;

// The events array of a local CSV file (source 0: localFilePath, fields split at the
// first character of csvSeparator (FirstCharacter), "," when it is empty) or Access table (source
// 3: accessTable of the database localFilePath, fields split at ";"), read afresh on every call. An
// unreadable source gives an array with no objects.
void AppendLocalEvents(const CSitewrightExtension& calendar, CString& script);

// 1 when path exists and is a folder (wantFolder nonzero) or a file (wantFolder 0), else 0.
int PathExists(const char16_t* path, int wantFolder);
