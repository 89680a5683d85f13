// The user tables of an Access database, as the General page lists them for the Access source.
#pragma once

#include "platform/cstring.h"
#include "platform/string_array.h"

// Appends the names of the user tables of the Access database file at path, in the order
// the catalogue gives them. Returns 1 when the tables were listed (a database without user
// tables lists none); else 0, with the reason in message: no such file, a driver's error,
// or a file that cannot be a database (platform/access_file.h) or holds no tables at all,
// which no Access database does; the last two in the same words.
int ListAccessTables(const CString& path, CStringArray& names, CString& message);
