// The rows of an Access table, as the Access source reads them.
#pragma once

#include "platform/cstring.h"
#include "platform/string_array.h"

// Appends one line per row of table in the Access database file databasePath: the
// values of the second to last columns joined by ";", trailing ";" removed (a table
// of one column gives empty lines). The values of the columns after the event's nine fields
// are its details, escaped for a record split at ";" (calendar/event_details.h), so a
// description of several lines, or with ";", stays one. Date/time columns take the event forms of
// EventDateTimeText; other values stay as the driver gives them, NULL as empty.
// Returns 1 when the table was read whole. A database error (no such file, no such
// table, a failed read) is shown in an exclamation message box with the driver's
// text and gives 0; lines appended before it stay.
int ReadAccessRows(const char16_t* databasePath, const char16_t* table, CStringArray& lines);

// A table name as an Access identifier: "[Team Events]", with "]" doubled.
CString QuoteAccessIdentifier(const CString& name);

// An ODBC timestamp "YYYY-MM-DD HH:MM:SS[.fff]" in event form: on Access's zero date
// 1899-12-30 the time "HH:MM:SS"; at midnight the date "YYYY-MM-DD"; else
// "YYYY-MM-DDTHH:MM:SS". Text of any other shape is returned unchanged.
CString EventDateTimeText(const CString& timestamp);
