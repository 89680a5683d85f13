// The routines the outline reader runs on the tags it meets.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/cstring.h"

enum class TagKind {
    Open,         // <name ...>
    Closing,      // </name>
    SelfClosing,  // <name .../>
    Ignored,      // <!...> and <?...?>: declarations, comments, CDATA
};

// Kind of a tag buffer ("<" ... ">") and its content: the text between the
// brackets without "<", ">", the "/" of a closing tag and the "/" before ">".
// Any text is accepted; a stray "<" inside the buffer is dropped.
TagKind ClassifyTag(std::u16string_view tag, std::u16string& content);

// A name="value" pair as written: the name trimmed, the value between its quotes (or to the
// end of the text when the closing quote is missing), references not yet decoded.
struct RawAttribute {
    std::u16string_view name;
    std::u16string_view value;
    bool hasReference;  // an "&" in the value
};

// Reads the name="value" pairs of an attribute text into pairs (emptied first), in the order
// written, repeated names included. A value is the next double-quoted text after "="; an
// unquoted or unterminated value ends the parse.
void SplitAttributes(std::u16string_view text, std::vector<RawAttribute>& pairs);

// text without white space at either end.
inline std::u16string_view TrimmedView(std::u16string_view text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && IsWhiteSpace(text[first])) ++first;
    while (last > first && IsWhiteSpace(text[last - 1])) --last;
    return text.substr(first, last - first);
}
