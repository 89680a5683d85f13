/*
 * Carries settings between their members in the calendar and text entries of its breakpoint map,
 * around the storing and loading of the record. Storing builds a separate map with an entry for
 * each mapped setting away from its default; loading, once the map itself has been read, takes
 * each readable entry out of it and into the member. EntryText and Take are the two directions of
 * one text format and have to change together.
 */
#include "core/mapped_settings.h"

#include <charconv>
#include <string>

#include "core/extension.h"

namespace {

bool IsDefault(const Setting& setting, const CSitewrightExtension& calendar) {
    auto& object = const_cast<CSitewrightExtension&>(calendar);
    if (const CString* text = setting.Text(object))
        return *text == (setting.defaultText ? setting.defaultText : u"");
    if (const int* number = setting.Number(object)) return *number == setting.defaultNumber;
    if (const unsigned* color = setting.Color(object))
        return *color == static_cast<unsigned>(setting.defaultNumber);
    // Lists and maps have no entry text, so they count as default and get no entry.
    return true;
}

CString EntryText(const Setting& setting, const CSitewrightExtension& calendar) {
    auto& object = const_cast<CSitewrightExtension&>(calendar);
    CString text;
    if (const CString* value = setting.Text(object)) text = *value;
    if (const int* number = setting.Number(object)) text.Format(u"%d", *number);
    if (const unsigned* color = setting.Color(object)) text.Format(u"0x%08X", *color);
    return text;
}

// The whole text as a number of the given base, nothing before or after it.
template <typename T>
bool ReadWhole(const CString& text, int base, std::u16string_view prefix, T& value) {
    std::u16string_view units = text.view();
    if (units.substr(0, prefix.size()) != prefix) return false;
    units.remove_prefix(prefix.size());
    std::string ascii;
    for (char16_t unit : units) {
        if (unit > 0x7F) return false;
        ascii += static_cast<char>(unit);
    }
    if (ascii.empty() || ascii[0] == '+') return false;
    T read{};
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), read, base);
    if (error != std::errc() || end != ascii.data() + ascii.size()) return false;
    // Set only once the whole text has parsed, so a text such as 12px leaves the member as it was.
    value = read;
    return true;
}

bool Take(const Setting& setting, CSitewrightExtension& calendar, const CString& text) {
    if (CString* value = setting.Text(calendar)) {
        *value = text;
        return true;
    }
    if (int* number = setting.Number(calendar)) return ReadWhole(text, 10, u"", *number);
    // Ten characters are 0x and eight digits: 0x00503E2C is taken, 0x503E2C with its eight
    // characters is not.
    if (unsigned* color = setting.Color(calendar))
        return text.GetLength() == 10 && ReadWhole(text, 16, u"0x", *color);
    return false;
}

CString KeyOf(const Setting& setting) { return CString::FromUtf8(setting.name); }

}  // namespace

CMapStringToString MapWithMappedSettings(std::span<const Setting> table,
                                         const CSitewrightExtension& calendar) {
    // A copy, so storing does not put the entries into the calendar's own map.
    CMapStringToString map = calendar.breakpointData;
    for (const Setting& setting : table)
        if (setting.storage == SettingStorage::BreakpointMap && !IsDefault(setting, calendar))
            map.SetAt(KeyOf(setting), EntryText(setting, calendar));
    return map;
}

void TakeMappedSettings(std::span<const Setting> table, CSitewrightExtension& calendar) {
    for (const Setting& setting : table) {
        if (setting.storage != SettingStorage::BreakpointMap) continue;
        const CString key = KeyOf(setting);
        CString text;
        // A taken entry has to go: storing starts from this map, so a setting put back to its
        // default later would still be stored with the old text.
        if (calendar.breakpointData.Lookup(key, text) && Take(setting, calendar, text))
            calendar.breakpointData.RemoveKey(key);
    }
}
