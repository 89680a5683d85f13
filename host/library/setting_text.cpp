/*
 * Turns the values of a calendar's settings into text and text back into values, choosing the
 * conversion by the setting's kind. ApplyAssignment splits NAME=VALUE, finds the setting in the
 * table, fetches the value from a file where asked, and hands the text to SetSettingText, which
 * writes through the setting's accessors into the calendar. SettingText gives the plain form and
 * ShowLines a quoted one for the terminal, built on QuoteText and EscapeControls. Functions that
 * set a value return an error message, and nullopt means success.
 */
#include "host/library/setting_text.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "calendar/event_details.h"
#include "calendar/event_record.h"
#include "calendar/nearest_names.h"
#include "platform/file_descriptor.h"

namespace {

// The whole text must be the number: from_chars skips no blanks and takes no "+" or "0x", and for
// "12a" it stops at the "a", so stop differs from end and the text is refused. A number too large
// for long long comes back as an error in ec.
std::optional<long long> ParseWhole(const std::string& text, int base, long long low,
                                    long long high) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, value, base);
    if (text.empty() || ec != std::errc() || stop != end || value < low || value > high)
        return std::nullopt;
    return value;
}

std::string ChoiceNames(const Setting& setting) {
    std::string names;
    for (const SettingChoice& choice : setting.choices)
        names += (names.empty() ? "" : ", ") + std::string(choice.name);
    return names;
}

// Digits are tried before choice names, and a number need not be one of the choices to be taken. A
// number beyond 32 bits is looked up as a name and, when no choice has it, refused with the
// message below.
std::optional<std::string> SetNumber(const Setting& setting, int& member, const std::string& text) {
    if (auto value = ParseWhole(text, 10, INT32_MIN, INT32_MAX)) {
        member = static_cast<int>(*value);
        return std::nullopt;
    }
    if (const SettingChoice* choice = setting.ChoiceNamed(text)) {
        member = choice->number;
        return std::nullopt;
    }
    std::string message = "setting '" + std::string(setting.name) + "' needs a whole number";
    if (setting.choices.empty()) return message + ", not '" + text + "'";
    std::vector<std::string> names;
    for (const SettingChoice& choice : setting.choices) names.push_back(choice.name);
    return message + " or one of " + ChoiceNames(setting) + ", not '" + text + "'" +
           DidYouMean(NearestNames(text, names));
}

// A name the system must know (a time zone): refused with the nearest known names.
std::optional<std::string> CheckKnownName(const Setting& setting, const std::string& text) {
    // Three cases pass: a setting without such a check, an empty text, and a known name.
    if (!setting.isKnownName || text.empty() || setting.isKnownName(text)) return std::nullopt;
    const std::string missing = setting.knownNamesMissing();
    // When knownNamesMissing gives a text, the message advises leaving the setting empty, which
    // the check above lets through, instead of pointing to the list.
    return "setting '" + std::string(setting.name) +
           "': " + UnknownNameText(text, setting.knownNames(), missing) +
           (missing.empty() ? " ('swhost settings' lists them)" : "; leave it empty");
}

// "#RRGGBB" into the 0x00BBGGRR layout; a value whose top byte is set as its number.
std::optional<std::string> SetColor(const Setting& setting, unsigned& member,
                                    const std::string& text) {
    if (text.size() == 7 && text[0] == '#') {
        if (auto rgb = ParseWhole(text.substr(1), 16, 0, 0xFFFFFF)) {
            // Red and blue change places and green stays: "#336699" is read as 0x336699 and stored
            // as 0x33 | 0x6600 | 0x990000, which is 0x996633.
            member =
                static_cast<unsigned>((*rgb >> 16 & 0xFF) | (*rgb & 0xFF00) | (*rgb & 0xFF) << 16);
            return std::nullopt;
        }
    }
    // This form is stored as it stands, without the swap: "0x00996633" sets the same colour as
    // "#336699". ColorText writes it for values that "#RRGGBB" cannot hold.
    if (text.rfind("0x", 0) == 0) {
        if (auto value = ParseWhole(text.substr(2), 16, 0, UINT32_MAX)) {
            member = static_cast<unsigned>(*value);
            return std::nullopt;
        }
    }
    return "setting '" + std::string(setting.name) + "' needs a colour #RRGGBB, not '" + text + "'";
}

// Splits at each "\n", so a break at the end adds an empty last element: "a\n" gives "a" and "".
// Only the empty text gives no lines at all.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::optional<std::string> SetMap(const Setting& setting, CMapStringToString& member,
                                  const std::string& text) {
    // All lines are checked before the map is emptied, so a bad line leaves the old entries in
    // place. An empty line has no "=" and is refused too.
    std::vector<std::string> lines = Lines(text);
    for (const std::string& line : lines)
        if (line.find('=') == std::string::npos)
            return "setting '" + std::string(setting.name) +
                   "' needs one KEY=VALUE entry per line, not '" + line + "'";
    member.RemoveAll();
    // A new key goes to the front of its bucket: set last line first, and the map
    // iterates in the order of the lines again.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        // The first "=" divides the entry, so a value may hold more of them: "K=a=b" maps "K" to
        // "a=b". The check above guarantees that one is found.
        size_t eq = line->find('=');
        // Setting a key again replaces its value. As the lines run backwards, the first line of a
        // repeated key wins: "A=1" followed by "A=2" leaves 1.
        member.SetAt(CString::FromUtf8(line->substr(0, eq)),
                     CString::FromUtf8(line->substr(eq + 1)));
    }
    return std::nullopt;
}

// The record's fields that are not empty, by name: title="Lunch"  startdate="2024-03-12".
std::string DescribeEvent(const CString& record) {
    const EventFields split = SplitEventRecord(record.view());
    std::string text;
    for (size_t i = 0; i < kEventFieldCount; ++i) {
        if (split.fields[i].empty()) continue;
        text += (text.empty() ? "" : "  ") + ToUtf8(kEventFieldNames[i]) + "=" +
                QuoteText(ToUtf8(split.fields[i]));
    }
    // The details are a packed part of the record, read with the separator that the record itself
    // was split by.
    const EventDetailTexts details = ReadEventDetails(split.details, split.separator());
    for (size_t k = 0; k < kEventDetailCount; ++k) {
        if (details[k].empty()) continue;
        text += (text.empty() ? "" : "  ") + ToUtf8(kEventDetailNames[k]) + "=" +
                QuoteText(ToUtf8(details[k]));
    }
    return text.empty() ? "(no fields)" : text;
}

// The reverse of SetColor: the low byte is red, so 0x00996633 prints as "#336699". With a bit set
// in the top byte, six digits would lose it, and the number is printed in full.
std::string ColorText(unsigned color) {
    char text[16];
    if (color >> 24)
        std::snprintf(text, sizeof text, "0x%08X", color);
    else
        std::snprintf(text, sizeof text, "#%02X%02X%02X", color & 0xFF, color >> 8 & 0xFF,
                      color >> 16 & 0xFF);
    return text;
}

// The bytes of a regular file; a folder, pipe or device is refused rather than read or waited on.
std::optional<std::string> ReadValueFile(const std::string& path, std::string& error) {
    // O_NONBLOCK lets the open of a pipe without a writer return at once, so that the type check
    // below can refuse it. The check uses fstat on the open descriptor, so it judges the very file
    // that is read.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        error = S_ISDIR(status.st_mode) ? "it is a folder" : "it is not a regular file";
        return std::nullopt;
    }
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        // A signal that interrupts the read is no error; the read is tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = std::strerror(errno);
            return std::nullopt;
        }
        if (got == 0) return bytes;
        bytes.append(buffer, static_cast<size_t>(got));
    }
}

// A file's lines as the value's text: the break that ends the last line (LF or CR LF) is no
// part of it, and in a list or map every line may end with CR LF as well as LF.
std::string ValueOfFile(const Setting& setting, std::string content) {
    // Only one break is taken off: "a\n\n" becomes "a\n", so a blank last line survives. For a
    // number this makes "3\r\n" the plain "3", which ParseWhole needs.
    if (content.ends_with('\n')) {
        content.pop_back();
        if (content.ends_with('\r')) content.pop_back();
    }
    // For the other kinds, a CR LF inside the content is kept byte for byte.
    if (setting.kind != SettingKind::List && setting.kind != SettingKind::Map) return content;
    std::string text;
    text.reserve(content.size());
    // Drops a CR only directly before an LF; a lone one, or one at the very end, stays part of its
    // line.
    for (size_t i = 0; i < content.size(); ++i)
        if (content[i] != '\r' || i + 1 == content.size() || content[i + 1] != '\n')
            text += content[i];
    return text;
}

}  // namespace

std::string QuoteText(const std::string& text) {
    // Most texts hold no byte that either pass below changes: no quote, backslash or control,
    // and no lead byte of a C1 control or of a bidirectional one.
    const bool plain = std::all_of(text.begin(), text.end(), [](char ch) {
        // The cast matters where char is signed: bytes from 0x80 up would be negative and fail the
        // comparison with 0x20. The test may send harmless text the slow way: "€" starts with
        // 0xE2, yet leaves the passes below unchanged.
        const unsigned char c = static_cast<unsigned char>(ch);
        return c >= 0x20 && c != 0x7F && c != '"' && c != '\\' && c != 0xC2 && c != 0xD8 &&
               c != 0xE2;
    });
    if (plain) {
        std::string out;
        out.reserve(text.size() + 2);
        return ((out += '"') += text) += '"';
    }
    // The order of the two passes counts. This one gives line breaks and tabs their short forms
    // before EscapeControls could write them as \x0A or \x09, and EscapeControls leaves
    // backslashes alone, so the escapes made here are not escaped twice.
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
        }
    }
    return EscapeControls(out) + "\"";
}

bool IsBidiControl(char32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

namespace {

// The code point of the three- or two-byte UTF-8 sequence at text[i] when it is a
// bidirectional control (all of them take two or three bytes), else 0.
char32_t BidiControlAt(std::string_view text, size_t i) {
    // Needs i to be inside the text. A sequence cut off by the end of the text, or without proper
    // continuation bytes, leaves c at 0, which is no bidirectional control.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const auto follows = [&](size_t k) { return k < text.size() && (byte(k) & 0xC0) == 0x80; };
    // The lead byte fixes the high bits and each continuation byte adds six: D8 9C gives 0x0600 |
    // 0x1C = U+061C, and E2 80 AE gives 0x2000 | 0 | 0x2E = U+202E.
    char32_t c = 0;
    if (byte(i) == 0xD8 && follows(i + 1))
        c = 0x0600 | (byte(i + 1) & 0x3F);
    else if (byte(i) == 0xE2 && follows(i + 1) && follows(i + 2))
        c = 0x2000 | (static_cast<char32_t>(byte(i + 1) & 0x3F) << 6) | (byte(i + 2) & 0x3F);
    return IsBidiControl(c) ? c : 0;
}

}  // namespace

char32_t FirstBidiControl(std::string_view utf8) {
    // Stepping by single bytes finds no false match inside a longer character, since continuation
    // bytes lie between 0x80 and 0xBF and are never 0xD8 or 0xE2.
    for (size_t i = 0; i < utf8.size(); ++i)
        if (char32_t c = BidiControlAt(utf8, i)) return c;
    return 0;
}

std::string EscapeControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        char escape[8];
        if (const char32_t bidi = BidiControlAt(text, i)) {
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(bidi & 0xFFFF));
            out += escape;
            // Skips the continuation bytes, one for U+061C and two for the others; the loop's own
            // step passes the lead byte.
            i += bidi == 0x061C ? 1 : 2;
        } else if (c < 0x20 || c == 0x7F) {
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
            out += escape;
        } else if (c == 0xC2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // The C1 controls, U+0080 to U+009F.
            std::snprintf(escape, sizeof escape, "\\u%04X",
                          static_cast<unsigned char>(text[++i]));
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::optional<std::string> UnquoteText(const std::string& literal) {
    // The length test comes first because in a lone quote the front and the back are the same
    // character.
    if (literal.size() < 2 || literal.front() != '"' || literal.back() != '"') return std::nullopt;
    std::string text;
    for (size_t i = 1; i + 1 < literal.size(); ++i) {
        char c = literal[i];
        // Inside the literal a quote must be escaped, so a bare one means that the literal ended
        // early.
        if (c == '"') return std::nullopt;
        if (c != '\\') {
            text += c;
            continue;
        }
        // A backslash right before the closing quote has nothing to escape; without this test,
        // that quote would be taken as the escaped character.
        if (i + 2 >= literal.size()) return std::nullopt;
        switch (literal[++i]) {
            case '"':
                text += '"';
                break;
            case '\\':
                text += '\\';
                break;
            case 'n':
                text += '\n';
                break;
            case 'r':
                text += '\r';
                break;
            case 't':
                text += '\t';
                break;
            case 'x':
            case 'u': {
                // \xHH of a C0 control or DEL, \u00HH of a C1 control.
                const size_t digits = literal[i] == 'x' ? 2 : 4;
                // All the digits must stand before the closing quote. In "\x1B" with its quotes,
                // six characters, i is 2 and 2 + 2 + 1 = 5 passes; with one digit fewer the size
                // is 5 and the literal is refused.
                if (i + digits + 1 >= literal.size()) return std::nullopt;
                unsigned value = 0;
                const char* first = literal.data() + i + 1;
                auto [end, ec] = std::from_chars(first, first + digits, value, 16);
                // from_chars stops quietly at a character that is no hex digit, so the end is
                // compared as well.
                if (ec != std::errc() || end != first + digits) return std::nullopt;
                // Other values are refused even where the digits are valid: "\x41" does not stand
                // for "A".
                if (digits == 2 && (value < 0x20 || value == 0x7F)) {
                    text += static_cast<char>(value);
                } else if (digits == 4 && value >= 0x80 && value <= 0x9F) {
                    text += '\xC2';
                    text += static_cast<char>(value);
                } else {
                    return std::nullopt;
                }
                // Leaves i on the last digit; the loop's step moves past it.
                i += digits;
                break;
            }
            default:
                return std::nullopt;
        }
    }
    return text;
}

const char* KindName(SettingKind kind) {
    switch (kind) {
        case SettingKind::Number:
            return "number";
        case SettingKind::Flag:
            return "flag";
        case SettingKind::Color:
            return "colour";
        case SettingKind::Text:
            return "text";
        case SettingKind::List:
            return "list";
        case SettingKind::Map:
            return "map";
    }
    // Reached only by a value that is none of the enumerators. With no default case above, a
    // compiler can warn when a new kind is not handled.
    return "";
}

std::string SettingText(const Setting& setting, CSitewrightExtension& calendar) {
    switch (setting.kind) {
        case SettingKind::Number:
        case SettingKind::Flag:
            return std::to_string(*setting.Number(calendar));
        case SettingKind::Color:
            return ColorText(*setting.Color(calendar));
        case SettingKind::Text:
            return setting.Text(calendar)->ToUtf8();
        case SettingKind::List: {
            std::string text;
            const CStringArray& list = *setting.List(calendar);
            // The index decides on the break, not whether text is still empty, so that an empty
            // first element keeps its line: "" and "a" give "\na", which Lines splits into the
            // same two.
            for (int i = 0; i < list.GetSize(); ++i) text += (i ? "\n" : "") + list[i].ToUtf8();
            return text;
        }
        case SettingKind::Map: {
            std::string text;
            const CMapStringToString& map = *setting.Map(calendar);
            CString key, value;
            for (POSITION pos = map.GetStartPosition(); pos;) {
                map.GetNextAssoc(pos, key, value);
                // Here an empty text does mean the first entry, since an entry adds at least its
                // "=". GetNextAssoc moves pos on, and a null pos ends the loop.
                text += (text.empty() ? "" : "\n") + key.ToUtf8() + "=" + value.ToUtf8();
            }
            return text;
        }
    }
    return {};
}

std::vector<std::string> ShowLines(const Setting& setting, CSitewrightExtension& calendar) {
    switch (setting.kind) {
        case SettingKind::Number:
        case SettingKind::Flag: {
            int value = *setting.Number(calendar);
            const SettingChoice* choice = setting.ChoiceOf(value);
            // A number that matches no choice is shown alone.
            return {std::to_string(value) + (choice ? " " + std::string(choice->name) : "")};
        }
        case SettingKind::Color:
            return {ColorText(*setting.Color(calendar))};
        case SettingKind::Text:
            return {QuoteText(setting.Text(calendar)->ToUtf8())};
        case SettingKind::List: {
            const CStringArray& list = *setting.List(calendar);
            std::vector<std::string> lines = {std::to_string(list.GetSize())};
            for (int i = 0; i < list.GetSize(); ++i) {
                char number[16];
                // Counts from 1. Four columns and two blanks make six, so the line of fields
                // below, indented by six blanks, starts under the record up to event 9999.
                std::snprintf(number, sizeof number, "%4d  ", i + 1);
                lines.push_back(number + QuoteText(list[i].ToUtf8()));
                lines.push_back("      " + DescribeEvent(list[i]));
            }
            return lines;
        }
        case SettingKind::Map: {
            const CMapStringToString& map = *setting.Map(calendar);
            std::vector<std::string> lines = {std::to_string(map.GetCount())};
            CString key, value;
            for (POSITION pos = map.GetStartPosition(); pos;) {
                map.GetNextAssoc(pos, key, value);
                lines.push_back("      " + QuoteText(key.ToUtf8()) + "  " +
                                QuoteText(value.ToUtf8()));
            }
            return lines;
        }
    }
    return {};
}

std::optional<std::string> SetSettingText(const Setting& setting, CSitewrightExtension& calendar,
                                          const std::string& text) {
    switch (setting.kind) {
        case SettingKind::Number:
        case SettingKind::Flag:
            return SetNumber(setting, *setting.Number(calendar), text);
        case SettingKind::Color:
            return SetColor(setting, *setting.Color(calendar), text);
        case SettingKind::Text:
            // The name is checked before the assignment, so a refused one leaves the old text in
            // place.
            if (auto error = CheckKnownName(setting, text)) return error;
            *setting.Text(calendar) = CString::FromUtf8(text);
            return std::nullopt;
        case SettingKind::List: {
            CStringArray& list = *setting.List(calendar);
            // Any text is a valid list, so nothing after this can be refused and the old elements
            // may go at once.
            list.RemoveAll();
            for (const std::string& line : Lines(text)) list.Add(CString::FromUtf8(line));
            return std::nullopt;
        }
        case SettingKind::Map:
            return SetMap(setting, *setting.Map(calendar), text);
    }
    return std::nullopt;
}

std::optional<std::string> ApplyAssignment(std::span<const Setting> table,
                                           CSitewrightExtension& calendar,
                                           const std::string& assignment) {
    size_t eq = assignment.find('=');
    // The first "=" ends the name, so the value may hold further ones, as a map entry does:
    // "NAME=A=1" sets the value "A=1". An empty name is refused here rather than looked up.
    if (eq == std::string::npos || eq == 0) return "expected NAME=VALUE, not '" + assignment + "'";
    std::string name = assignment.substr(0, eq);
    const Setting* setting = FindSetting(table, name);
    if (!setting) {
        std::vector<std::string> names;
        for (const Setting& s : table) names.push_back(s.name);
        return "unknown setting '" + name + "'" + DidYouMean(NearestNames(name, names));
    }
    std::string value = assignment.substr(eq + 1);
    // "@@" has to be tested first, because such a value begins with "@" too and would be taken for
    // a file name. One "@" is dropped: "@@home" sets "@home".
    if (value.rfind("@@", 0) == 0) {
        value.erase(0, 1);
    } else if (value.rfind('@', 0) == 0) {
        const std::string path = value.substr(1);
        std::string error;
        std::optional<std::string> content = ReadValueFile(path, error);
        if (!content)
            return "cannot read the value of '" + name + "' from '" + path + "': " + error;
        // What the file holds is not examined for "@" again, so a file that begins with "@" needs
        // no doubling. The setting is looked up before the file is read, since its kind decides
        // how line ends are treated.
        value = ValueOfFile(*setting, std::move(*content));
    }
    return SetSettingText(*setting, calendar, value);
}
