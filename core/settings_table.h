// The calendar's settings, declared once.
//
// One row per setting of the stored record, in record order: the row at index i is record
// item i + 2 (item 1 is the format marker, which is no setting). Rows after the record's 50
// are the settings added since the record was fixed (SettingStorage::BreakpointMap). Everything that handles
// settings one by one walks this table instead of listing them again: the defaults
// (SetDefaults), the record (Serialize), swhost's show, set and settings commands, the
// property sheet's copy contract and the publish report.
//
// The settings stay plain members of CSitewrightExtension that the generators read
// directly; a row reaches its member through Visit or the typed accessors below.
//
// This header needs no more than the platform layer and a declared CSitewrightExtension,
// so the host can compile it: it gets the same rows from the library's export
// GetSettingsTable and reaches the members of the objects the library made through them.
//
// Walking the table, for example to hand every text the General page edits to its control:
//
//     for (const Setting& setting : SettingsTable())
//         if (setting.page == SettingPage::General)
//             if (const CString* text = setting.Text(calendar)) ShowText(setting.name, *text);
#pragma once

#include <span>
#include <string_view>
#include <utility>

#include "calendar/data_source.h"  // the values of dataSource
#include "calendar/time_zone.h"    // the values of timesShownIn, the names of timeZone
#include "platform/cstring.h"
#include "platform/string_array.h"
#include "platform/string_map.h"

class CSitewrightExtension;

// What a setting holds, and so the type of its member.
enum class SettingKind {
    Number,  // int; whole number
    Flag,    // int; 0 off, any other value on
    Color,   // unsigned; 0x00BBGGRR, red in the low byte
    Text,    // CString
    List,    // CStringArray (the events: one EventRecord each)
    Map,     // CMapStringToString (the breakpoint store)
};

// Where categoryLegend puts the legend of the events' categories.
enum LegendPlace : int { LegendNone = 0, LegendAbove = 1, LegendBelow = 2 };
// What cancelledEvents does with a cancelled event.
enum CancelledShow : int { CancelledShown = 0, CancelledHidden = 1 };

// The property sheet's page that holds a copy of the setting. Style also holds the three
// reserved colours that no control shows, so they come back unchanged; None is not copied.
enum class SettingPage { None, General, Style };

enum class SettingUnit { None, Points, Pixels };

// Where a setting is stored. The record's items are fixed, so a setting added later travels as
// an entry of the breakpoint map named after it (mapped_settings.h): the breakpoint store only
// looks up numbers, so a release that does not know the setting keeps the entry as it is and
// publishes as before. Only Number, Flag, Color and Text settings without a computed default.
enum class SettingStorage { Record, BreakpointMap };

// A value of a setting with a name. For Number and Flag settings the value is `number`, and
// `text` is the item the page's list shows for it. For Text settings the page's list offers
// `text` (`number` is its position); any other text is kept as typed all the same.
struct SettingChoice {
    int number;
    const char* name;  // what a user types and reads: "csv-file", "bold-italic", "de"
    const char16_t* text;
};

// What the computed defaults depend on.
struct DefaultsContext {
    CString month;  // the current year and month, "2024-03"; sample dates move into it
};

struct Setting {
    const char* name;  // the member's name
    SettingKind kind;
    // The member of an object; use Visit or the accessors, which cast by kind.
    void* (*address)(CSitewrightExtension& calendar);
    SettingPage page = SettingPage::None;
    SettingUnit unit = SettingUnit::None;
    // The default of Number, Flag and Color settings (a colour as 0x00BBGGRR) ...
    long long defaultNumber = 0;
    // ... and of Text settings ...
    const char16_t* defaultText = nullptr;
    // ... unless it is computed (dates of this month, the sample events, the breakpoint
    // entry); then this sets it, on a new object.
    void (*computeDefault)(CSitewrightExtension& calendar,
                           const DefaultsContext& context) = nullptr;
    std::span<const SettingChoice> choices = {};
    // Text settings that combine names (views, navigation): the names FullCalendar knows
    // there; the text lists them separated by "," and " ".
    std::span<const char* const> words = {};
    const char* description = "";  // one line, lower case, no full stop
    SettingStorage storage = SettingStorage::Record;
    // Text settings whose value is a name the system knows (a time zone): the names offered,
    // the check of a typed one (the empty default always passes), and why there are none.
    const std::vector<std::string>& (*knownNames)() = nullptr;
    bool (*isKnownName)(std::string_view name) = nullptr;
    std::string (*knownNamesMissing)() = nullptr;
    // A use to copy, as 'swhost settings' prints it: the NAME=VALUE arguments of swhost set
    // ("timeZone=Europe/Berlin"), and what the calendar then does; both or neither.
    const char* example = nullptr;
    const char* exampleEffect = nullptr;

    // Calls f with the member: int& (Number, Flag), unsigned& (Color), CString& (Text),
    // CStringArray& (List) or CMapStringToString& (Map).
    template <typename F>
    decltype(auto) Visit(CSitewrightExtension& calendar, F&& f) const {
        void* member = address(calendar);
        switch (kind) {
            case SettingKind::Color:
                return f(*static_cast<unsigned*>(member));
            case SettingKind::Text:
                return f(*static_cast<CString*>(member));
            case SettingKind::List:
                return f(*static_cast<CStringArray*>(member));
            case SettingKind::Map:
                return f(*static_cast<CMapStringToString*>(member));
            case SettingKind::Number:
            case SettingKind::Flag:
                break;
        }
        return f(*static_cast<int*>(member));
    }
    template <typename F>
    decltype(auto) Visit(const CSitewrightExtension& calendar, F&& f) const {
        return Visit(const_cast<CSitewrightExtension&>(calendar),
                     [&](auto& member) -> decltype(auto) { return f(std::as_const(member)); });
    }

    // The member as its type; null when the setting is of another kind.
    int* Number(CSitewrightExtension& calendar) const {
        return kind == SettingKind::Number || kind == SettingKind::Flag
                   ? static_cast<int*>(address(calendar))
                   : nullptr;
    }
    unsigned* Color(CSitewrightExtension& calendar) const {
        return As<unsigned>(calendar, SettingKind::Color);
    }
    CString* Text(CSitewrightExtension& calendar) const {
        return As<CString>(calendar, SettingKind::Text);
    }
    CStringArray* List(CSitewrightExtension& calendar) const {
        return As<CStringArray>(calendar, SettingKind::List);
    }
    CMapStringToString* Map(CSitewrightExtension& calendar) const {
        return As<CMapStringToString>(calendar, SettingKind::Map);
    }

    // The choice whose number is value (Number, Flag), or whose name is name; null if none.
    const SettingChoice* ChoiceOf(int value) const {
        for (const SettingChoice& choice : choices)
            if (choice.number == value) return &choice;
        return nullptr;
    }
    const SettingChoice* ChoiceNamed(std::string_view choiceName) const {
        for (const SettingChoice& choice : choices)
            if (choiceName == choice.name) return &choice;
        return nullptr;
    }

private:
    template <typename T>
    T* As(CSitewrightExtension& calendar, SettingKind wanted) const {
        return kind == wanted ? static_cast<T*>(address(calendar)) : nullptr;
    }
};

// The table, in record order. Inside the library; the host has GetSettingsTable.
std::span<const Setting> SettingsTable();

// The row of the member named name (exact, case-sensitive), or null.
inline const Setting* FindSetting(std::span<const Setting> table, std::string_view name) {
    for (const Setting& setting : table)
        if (name == setting.name) return &setting;
    return nullptr;
}

// Gives the member of calendar its default. A list default appends to the list and a map
// default adds its entry, as they do on a new object.
inline void SetDefault(const Setting& setting, CSitewrightExtension& calendar,
                       const DefaultsContext& context) {
    if (setting.computeDefault) return setting.computeDefault(calendar, context);
    if (int* number = setting.Number(calendar)) *number = static_cast<int>(setting.defaultNumber);
    if (unsigned* color = setting.Color(calendar))
        *color = static_cast<unsigned>(setting.defaultNumber);
    if (CString* text = setting.Text(calendar)) *text = setting.defaultText;
}

// Copies the member of `from` into the member of `to`; a list or map as a whole.
inline void CopySetting(const Setting& setting, const CSitewrightExtension& from,
                        CSitewrightExtension& to) {
    auto& source = const_cast<CSitewrightExtension&>(from);
    switch (setting.kind) {
        case SettingKind::Number:
        case SettingKind::Flag:
            *setting.Number(to) = *setting.Number(source);
            break;
        case SettingKind::Color:
            *setting.Color(to) = *setting.Color(source);
            break;
        case SettingKind::Text:
            *setting.Text(to) = *setting.Text(source);
            break;
        case SettingKind::List:
            *setting.List(to) = *setting.List(source);
            break;
        case SettingKind::Map:
            *setting.Map(to) = *setting.Map(source);
            break;
    }
}
