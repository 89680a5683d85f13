// Character and entity references in the outline's attribute values and text.
#pragma once

#include <cstddef>
#include <string_view>

// text with "&amp;", "&lt;", "&gt;", "&quot;", "&apos;", "&#NNN;" and "&#xHHH;" replaced by
// the characters they stand for. A reference that is not one of these (an unknown or
// misspelt name such as "&nbsp;" or "&AMP;", no ";", no digits, or a number that is no XML
// character: 0, a control other than tab, line feed and carriage return, a surrogate,
// U+FFFE, U+FFFF, above U+10FFFF) stays as written. "&#38;amp;" gives "&amp;": the result
// is not read again. The text is written to out, which has room for text.size() units (a
// decoded text is never longer than its source); returns the number of units written.
size_t DecodeReferencesInto(std::u16string_view text, char16_t* out);
