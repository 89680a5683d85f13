// Events read by generated PHP on the web server each time the page is requested.
#pragma once

#include <string>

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
//
// Where the calendar has an answer file (ServerAnswerText), the block prints only that file's
// address, and the visitor's browser asks it for the events of each range the calendar shows
// (resources/web/js/server_range.js); the reading, the budget and the lines are the same.
// The block remembers in calendar.serverAnswerBack whether the page was made so.
void AppendServerEvents(CSitewrightExtension& calendar, CString& script);

// The block of a page that reads every event itself, whatever the calendar's folders.
void AppendServerPrint(const CSitewrightExtension& calendar, CString& script);

// The answer file's name, in the calendar's folder of events (PeriodFolderName) beside its
// iCalendar file.
inline constexpr char16_t kServerAnswerName[] = u"events.php";

// True when a page whose iCalendar files are in folder (as the page reaches it) can have an
// answer file: the folder is the page's own or inside it, so the answer file can find the
// page's folder, from which the settings' paths are read. way is then the path from the
// answer file's folder back to the page's ("..", "../../..").
bool ServerAnswerBack(std::u16string_view folder, CString& way);

// The PHP of the calendar's answer file: for the range of the request's start and end (dates
// as FullCalendar sends them, checked strictly; anything else asks for every event), the
// events that show in it, a series whose dates reach it whatever its start, as JSON
// {"events": [...], "message": null or the line to show}. Empty when the page reads every event
// itself (see AppendServerEvents).
std::string ServerAnswerText(const CSitewrightExtension& calendar);
