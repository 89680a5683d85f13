// ODBC connection texts: "KEY=value;KEY={value}", where a value in braces may hold ";",
// "=" and "{", and "}}" stands for "}".
#pragma once

#include <string_view>
#include <vector>

#include "platform/cstring.h"

// The value in braces: "/data/a;b}.mdb" gives "{/data/a;b}}.mdb}".
CString OdbcBraced(std::u16string_view value);

struct ConnectAttribute {
    CString key;        // as written, blanks around it removed
    CString value;      // braces removed and "}}" read as "}"
    size_t valueBegin;  // where the value as written starts in the text
    size_t valueEnd;    // and where it ends (before its ";")
};

// The attributes of a connection text in order. A brace that is not closed takes the
// value to the end of the text; a piece without "=" is left out.
std::vector<ConnectAttribute> ParseConnectText(std::u16string_view text);
