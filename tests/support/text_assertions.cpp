/*
 * Turns UTF-16 text into UTF-8 forms that tests can compare and print.
 */
#include "tests/support/text_assertions.h"

std::string Visible(std::u16string_view text) {
    std::string out;
    for (char ch : ToUtf8(text)) {
        if (ch == '\r') out += "\\r";
        else if (ch == '\n') out += "\\n\n";
        else out += ch;
    }
    return out;
}

std::vector<std::string> CrLfLines(std::u16string_view text) {
    std::vector<std::string> lines;
    std::string all = ToUtf8(text);
    size_t start = 0;
    // A final CR LF leaves start at the end, which stops the loop without an empty line; empty
    // text gives no lines.
    while (start < all.size()) {
        size_t end = all.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(all.substr(start));
            break;
        }
        lines.push_back(all.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}
