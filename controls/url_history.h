// The rules of a remembered history of typed texts (the Event editor's URLs): which texts are
// remembered, the order and the limit, and how entries are stored in a registry section. Plain:
// no window; CHistoryCombo (controls/history_combo.h) shows the entries.
//
// Entries keep the order they were added in, index 0 the oldest. Each entry may carry an
// attached text, stored behind the first "|" of its value. Values are named after the section
// and the index: "URL_History0", "URL_History1", ...
#pragma once

#include <optional>
#include <vector>

#include "controls/reg_key.h"
#include "platform/cstring.h"

struct HistoryEntry {
    CString text;
    std::optional<CString> attached;  // none when entries keep no attached text
    friend bool operator==(const HistoryEntry&, const HistoryEntry&) = default;
};

// The value name of entry index: section followed by the index in decimal.
CString HistoryValueName(const CString& section, int index);

// The stored form: the text, then "|" and the attached text when there is one.
CString ComposeHistoryValue(const HistoryEntry& entry);
// A stored value read back: with keepItemData the text before the first "|" and the attached
// text between the first and the second "|" (empty without them); else the whole value.
HistoryEntry ParseHistoryValue(const CString& value, bool keepItemData);

// The text to remember from what the box holds: trimmed of white space at both ends; nothing
// when it is empty, contains "./" (a link relative to the site) or is exactly "http://".
std::optional<CString> RememberableText(const CString& text);

struct RememberOutcome {
    int index = -1;      // of the added or found entry; -1 when nothing was remembered
    bool write = false;  // whether the history is to be written again
};

// Adds text as the newest entry unless an equal one (ignoring case) exists, which keeps its
// own letters and attached text; when the list already holds maxEntries or more, the oldest
// goes first. A new entry gets an empty attached text when keepItemData.
RememberOutcome RememberInHistory(std::vector<HistoryEntry>& entries, const CString& text,
                                  int maxEntries, bool keepItemData);

// The entries stored under section of key, from index 0 up to the first value that is missing,
// empty or longer than 259 characters.
std::vector<HistoryEntry> ReadHistory(CRegKeyEx& key, const CString& section, bool keepItemData);
// Writes every entry, from index 0 on; values beyond the list are left alone.
void WriteHistory(CRegKeyEx& key, const CString& section, const std::vector<HistoryEntry>& entries);
