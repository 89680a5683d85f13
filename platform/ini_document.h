// The text form of the settings store: sections of named text values, as an INI file.
//
//   [URL_History]
//   URL_History0=https://example.com/|
//
// Section and value names match without regard to case and keep the letters they were first
// written with. A backslash escapes what would otherwise end or split a line: "\\", "\n" and
// "\r" everywhere, "\=" in names, "\]" in section names, and a leading "[", ";" or "#" of a
// name. Values keep their blanks. Lines that are empty, start with ";" or "#", or hold no
// "=" are skipped when read; values before the first section belong to the section "".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/cstring.h"

class IniDocument {
public:
    // Reads UTF-8 text; invalid bytes become U+FFFD. A name given twice keeps its last value.
    static IniDocument Parse(std::string_view utf8);
    // UTF-8 text, lines ending in "\n", sections in the order they were first added.
    std::string Serialize() const;

    // The value, or null when the section or the name is absent.
    const CString* Find(const CString& section, const CString& name) const;
    bool HasSection(const CString& section) const;
    // Adds the section, empty, unless it exists.
    void AddSection(const CString& section);
    // Adds or replaces the value (adding the section when needed).
    void Set(const CString& section, const CString& name, const CString& value);
    // True when there was a value to remove.
    bool Remove(const CString& section, const CString& name);

private:
    struct Value {
        CString name;
        CString text;
    };
    struct Section {
        CString name;
        std::vector<Value> values;
    };
    std::vector<Section> sections_;

    Section* FindSection(const CString& section);
    const Section* FindSection(const CString& section) const;
};
