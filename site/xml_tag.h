// The two routines the outline reader runs on each tag it meets.
#pragma once

#include <string>
#include <string_view>

#include "platform/cstring.h"
#include "platform/string_map.h"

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

// Reads name="value" pairs into map, a later name replacing an earlier value.
// A value is the next double-quoted text after "="; an unquoted or unterminated
// value ends the parse. References in values are decoded (DecodeReferences);
// names stay as written.
void ParseAttributes(std::u16string_view text, CMapStringToString& map);

// text without white space at either end.
std::u16string_view TrimmedView(std::u16string_view text);
