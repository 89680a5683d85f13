// Files the calendar writes into the published site. Paths use "/" between folders.
#pragma once

#include "platform/cstring.h"
#include "platform/string_array.h"

class CSitewrightExtension;

// Writes the library resource (type, name) as the file `folder`/`name`, with trailing "/" of
// folder dropped and the name lower-cased. The write goes through a temporary file, so a
// failed publish leaves the old file or none, never a part. 1 when written or when there is
// no such resource (nothing to write); 0 when the file could not be written.
int WriteResourceFile(const char16_t* name, const char16_t* type, const char16_t* folder);

// Creates every missing folder along path ("/"-separated). Nonzero when this call created
// the last folder; zero when it existed already or could not be created.
int CreateFolderPath(const char16_t* path);

// Creates the publish sub-folder of fileName's kind inside siteFolder (which ends with "/")
// and returns it with a "/" behind it; empty when none is assigned. A sub-folder that is not
// a plain path inside the site (absolute, with "..") or that leads through a symbolic link is
// not made.
CString PrepareSubFolder(CSitewrightExtension& calendar, const char16_t* siteFolder,
                         const char16_t* fileName);

// Writes the FullCalendar bundle, the locales bundle unless the language is "en", the rrule
// library and plugin when the page has repeating events (an event of its own or of its local
// source with a rule that reaches the page, or a source read on the web server), ical.js for a
// feed, the subscribe menu's script for a page with the button and the details' script for a
// page whose events may have details (CalendarShowsDetails), into the script sub-folder of
// siteFolder; the calendar's own iCalendar file when it asks for one, and the months' files
// of a range-loaded calendar (output/event_periods.h), into the sub-folder of iCalendar files.
// Always 1: the host is never told of a failed copy. Every file is written by name inside
// siteFolder, none through a symbolic link or outside it (LastWriteError tells why one was not
// written).
int CopyCalendarFiles(CSitewrightExtension& calendar, const char16_t* siteFolder);

// Adds the calendar's font family to fonts unless it is there already.
void IncludeCalendarFont(const CSitewrightExtension& calendar, CStringArray& fonts);
