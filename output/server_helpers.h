// PHP functions the server-side blocks call, written into the block before its reader. Each
// group is declared only when no earlier calendar of the page declared it. The code uses
// only what a default PHP 7.4 or later has: no mbstring, no iconv.
#pragma once

#include "platform/cstring.h"

// dayloom_kept_event($event): the event as the calendar gets it (an object without NULL
// fields, empty colours and links, or links that are no text or run script), or null for
// an entry that is no object. dayloom_print_events($events, $id, $line, $limit, $seconds,
// $percent): prints a list of events, or those of a function that reads its source anew, as
// one JSON array, each as it comes (an event json_encode cannot write is left out), safe
// inside a script element, within the reading budget (server_budget.h); a source that
// changed while it was read is read again once; when events are missing, the array is
// followed by script that shows $line above the calendar in element $id, and so is a page
// that PHP ends while printing. dayloom_print_message($id, $message): prints the script line
// that shows message above the calendar in element $id.
void AppendEventHelpers(CString& script);

// dayloom_open_text($path): a read handle on the file's text as UTF-8, decoded as on the
// designer's machine (UTF-16LE after FF FE; UTF-8 when valid, its mark skipped; else
// Windows-1252; the text ends at its first NUL), or false when path is no readable file: a
// folder, a pipe, a path holding NUL, a missing file. An address with a scheme other than
// file:// is opened as it is.
void AppendTextHelpers(CString& script);

// dayloom_csv_events($path, $separator): a generator of the file's rows as events, which
// returns true when the file changed while it was read. A one-byte separator splits with
// fgetcsv (quotes group); a longer one splits every non-empty, trimmed line, as on the
// designer's machine. Needs the text helpers.
void AppendCsvHelpers(CString& script);

// dayloom_json_events($path): a generator of the events of a JSON document, its entries
// decoded one by one as the text is read; it returns true when the document changed while
// it was read or is damaged partway. Needs the text helpers.
void AppendJsonHelpers(CString& script);

// dayloom_mysql_events($host, $user, $password, $database, $sql, $connect, $read): a
// generator of the query's rows as events, read as the server sends them, or null when the
// server cannot be reached in time or refuses the query (its message goes to PHP's log).
void AppendMySqlHelpers(CString& script);
