// PHP functions the server-side blocks call, written into the block before its reader. Each
// group is declared only when no earlier calendar of the page declared it. The code uses
// only what a default PHP 7.4 or later has: no mbstring, no iconv.
#pragma once

#include "platform/cstring.h"

// dayloom_kept_event($event): the event as the calendar gets it (an object without NULL
// fields, empty colours and links, or links that are no text or run script), or null for
// an entry that is no object. dayloom_print_events($events): prints any iterable of events
// as one JSON array, each as it comes (an event json_encode cannot write is left out), safe
// inside a script element. dayloom_print_message($id, $message): prints the script lines
// that show message as text in the element $id and end the script before the calendar.
void AppendEventHelpers(CString& script);

// dayloom_open_text($path): a read handle on the file's text as UTF-8, decoded as on the
// designer's machine (UTF-16LE after FF FE; UTF-8 when valid, its mark skipped; else
// Windows-1252; the text ends at its first NUL), or false when path is no readable file: a
// folder, a pipe, a path holding NUL, a missing file. An address with a scheme other than
// file:// is opened as it is.
void AppendTextHelpers(CString& script);

// dayloom_csv_events($path, $separator): a generator of the file's rows as events. A
// one-byte separator splits with fgetcsv (quotes group); a longer one splits every
// non-empty, trimmed line, as on the designer's machine. Needs the text helpers.
void AppendCsvHelpers(CString& script);

// dayloom_json_events($path): the list of events of a JSON document, or an empty list.
// Needs the text helpers.
void AppendJsonHelpers(CString& script);
