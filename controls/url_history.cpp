/*
 * Keeps a list of typed texts and carries it to and from numbered registry values.
 * RememberInHistory filters a text, looks for a duplicate and makes room; its outcome tells the
 * caller whether to pass the list on to WriteHistory. ReadHistory rebuilds the list later. Nothing
 * is held here between calls: the caller owns both list and key.
 */
#include "controls/url_history.h"

namespace {

// The registry read buffer: 260 characters, so at most 259 of text and the terminating zero.
constexpr int kValueCharacters = 260;

}  // namespace

CString HistoryValueName(const CString& section, int index) {
    CString name;
    name.Format(u"%s%d", section.c_str(), index);
    return name;
}

CString ComposeHistoryValue(const HistoryEntry& entry) {
    return entry.attached ? entry.text + u"|" + *entry.attached : entry.text;
}

HistoryEntry ParseHistoryValue(const CString& value, bool keepItemData) {
    if (!keepItemData) return {value, std::nullopt};
    int first = value.Find(u'|');
    // Without a bar the attached text is empty rather than absent, so writing "a" back stores
    // "a|".
    if (first < 0) return {value, CString()};
    int second = value.Find(u'|', first + 1);
    // For "a|b|c", first is 1 and second 3, so Mid(2, 1) gives "b" and "c" is dropped.
    CString attached = second < 0 ? value.Mid(first + 1) : value.Mid(first + 1, second - first - 1);
    return {value.Left(first), attached};
}

std::optional<CString> RememberableText(const CString& text) {
    CString trimmed = text;
    trimmed.Trim();
    if (trimmed.IsEmpty() || trimmed.Find(u"./") >= 0 || trimmed == u"http://")
        return std::nullopt;
    return trimmed;
}

RememberOutcome RememberInHistory(std::vector<HistoryEntry>& entries, const CString& text,
                                  int maxEntries, bool keepItemData) {
    std::optional<CString> remembered = RememberableText(text);
    if (!remembered) return {};
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].text.CompareNoCase(*remembered) == 0)
            return {static_cast<int>(i), keepItemData};
    }
    // At most one entry goes: 10 entries with a limit of 10 become 9, then 10 again, and the new
    // index is 9. The emptiness test keeps erase off an empty list when the limit is 0.
    if (static_cast<int>(entries.size()) >= maxEntries && !entries.empty())
        entries.erase(entries.begin());
    entries.push_back(
        {*remembered, keepItemData ? std::optional<CString>(CString()) : std::nullopt});
    return {static_cast<int>(entries.size()) - 1, true};
}

std::vector<HistoryEntry> ReadHistory(CRegKeyEx& key, const CString& section, bool keepItemData) {
    std::vector<HistoryEntry> entries;
    for (int n = 0;; ++n) {
        char16_t buffer[kValueCharacters] = {};
        DWORD size = sizeof buffer;
        LSTATUS result = key.ReadString(buffer, HistoryValueName(section, n), &size);
        CString value = result == ERROR_SUCCESS ? CString(buffer) : CString();
        if (value.IsEmpty()) break;
        entries.push_back(ParseHistoryValue(value, keepItemData));
    }
    return entries;
}

void WriteHistory(CRegKeyEx& key, const CString& section, const std::vector<HistoryEntry>& entries) {
    // Dropping the oldest entry renumbers the others, so the whole list is written, not just the
    // new entry.
    for (size_t n = 0; n < entries.size(); ++n)
        key.WriteString(ComposeHistoryValue(entries[n]),
                        HistoryValueName(section, static_cast<int>(n)));
}
