/*
 * Writes and reads the braced values of ODBC connection texts. OdbcBraced quotes one value;
 * ParseConnectText walks a text from left to right, one piece per round, and undoes that quoting.
 * Repeated keys stay separate entries, and the recorded offsets index the caller's text.
 */
#include "platform/connect_text.h"

CString OdbcBraced(std::u16string_view value) {
    std::u16string out = u"{";
    for (char16_t ch : value) {
        out += ch;
        // Only the closing brace needs doubling; an opening one inside is read as an ordinary
        // character.
        if (ch == u'}') out += ch;
    }
    out += u'}';
    return CString(std::move(out));
}

std::vector<ConnectAttribute> ParseConnectText(std::u16string_view text) {
    std::vector<ConnectAttribute> attributes;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t equals = text.find(u'=', pos);
        size_t semicolon = text.find(u';', pos);
        // npos is the largest size_t, so a missing ";" never counts as coming before the "=".
        if (equals == std::u16string_view::npos || semicolon < equals) {
            if (semicolon == std::u16string_view::npos) break;
            pos = semicolon + 1;  // a piece without "="
            continue;
        }
        ConnectAttribute attribute;
        CString key(text.substr(pos, equals - pos));
        key.Trim();
        attribute.key = key;
        attribute.valueBegin = equals + 1;
        size_t end = attribute.valueBegin;
        std::u16string value;
        // Braces count only directly after the "=": in "K= {a}" the value is " {a}".
        if (end < text.size() && text[end] == u'{') {
            for (++end; end < text.size(); ++end) {
                if (text[end] != u'}') {
                    value += text[end];
                } else if (end + 1 < text.size() && text[end + 1] == u'}') {
                    value += u'}';
                    ++end;
                } else {
                    // Past the brace, so valueEnd takes it in: "K={a;b}" gives "a;b" with offsets
                    // 2 and 7.
                    ++end;
                    break;
                }
            }
            // Anything between the closing brace and the ";" belongs to no value.
            size_t next = text.find(u';', end);
            attribute.valueEnd = end;
            pos = next == std::u16string_view::npos ? text.size() : next + 1;
        } else {
            end = text.find(u';', end);
            if (end == std::u16string_view::npos) end = text.size();
            value = std::u16string(text.substr(attribute.valueBegin, end - attribute.valueBegin));
            attribute.valueEnd = end;
            pos = end + 1;
        }
        attribute.value = CString(std::move(value));
        attributes.push_back(std::move(attribute));
    }
    return attributes;
}
