// Settings as swhost's commands read and write them: by member name, through the table the
// library exports.
//
// The text form of a value, the one `set` takes and `show` prints:
//   Number  decimal, or the name of one of its choices ("dataSource=csv-file")
//   Flag    the same; its choices are "false" (0) and "true" (1)
//   Color   #RRGGBB
//   Text    the text itself
//   List    one element per line ("" is an empty list)
//   Map     one KEY=VALUE entry per line
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings_table.h"

// Text as a double-quoted literal with \" \\ \n \r \t, so empty texts, blanks and line
// breaks show; UnquoteText reads it back (nullopt when it is not such a literal).
// Control characters are written \xHH (C0 and DEL) and \u00HH (C1), so every value shows
// whole: a NUL no longer ends the line it is printed in.
std::string QuoteText(const std::string& text);
std::optional<std::string> UnquoteText(const std::string& literal);

// Text with its control characters written as QuoteText writes them, the rest as it is: for
// every line a command prints. The bidirectional controls are written so too ("\u202E"), so
// that no value turns the rest of a line around on the terminal.
std::string EscapeControls(std::string_view text);

// The Unicode characters that change the direction text is shown in (Bidi_Control: U+061C,
// U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069).
bool IsBidiControl(char32_t c);
// The first of them in UTF-8 text, or 0 when it holds none.
char32_t FirstBidiControl(std::string_view utf8);

// The value as `show` prints it: the first line after the name (a list or map: its count),
// then, for a list, two lines per event: the record ("   1  \"...\"") and its fields by name
// ("      title=\"...\"  startdate=\"...\""); for a map one line per entry
// ("      \"KEY\"  \"VALUE\""). A number that is one of the choices is followed by the
// choice's name.
std::vector<std::string> ShowLines(const Setting& setting, CSitewrightExtension& calendar);

// The value in the text form above.
std::string SettingText(const Setting& setting, CSitewrightExtension& calendar);

// Sets the value from its text form. Returns an error message, and changes nothing, when the
// text is not of the setting's kind.
std::optional<std::string> SetSettingText(const Setting& setting, CSitewrightExtension& calendar,
                                          const std::string& text);

// Applies NAME=VALUE. An unknown name gets the nearest names in its message. NAME=@FILE takes
// the value from the file FILE, as if it stood inline: the line break that ends the file's last
// line is left out, and a list's or map's lines may end with CR LF. A value that starts with
// "@" is written "@@..." inline.
std::optional<std::string> ApplyAssignment(std::span<const Setting> table,
                                           CSitewrightExtension& calendar,
                                           const std::string& assignment);

// "number", "flag", "colour", "text", "list", "map".
const char* KindName(SettingKind kind);
