/*
 * Gives access by name to the members of a calendar, as text in both directions. One static table
 * ties each setting's name and kind to a pointer to its member, and the lookups, reads and writes
 * all go through it. ApplyAssignment splits NAME=VALUE, finds the setting and leaves the parsing
 * to SetSettingText; GetSettingText writes the text form that SetSettingText reads. The writing
 * functions return nothing on success, or the words of the error with the calendar left as it was.
 */
#include "host/settings_table.h"

#include <charconv>
#include <cstdio>

#include "core/extension.h"

namespace {

// Exactly one of the four pointers is set, the one that fits setting.kind. The functions that read
// and write choose the pointer by kind and don't test it, so a row whose kind and pointer disagree
// would use a null member pointer.
struct Binding {
    Setting setting;
    int CSitewrightExtension::*intMember = nullptr;
    unsigned CSitewrightExtension::*colorMember = nullptr;
    CString CSitewrightExtension::*textMember = nullptr;
    CStringArray CSitewrightExtension::*listMember = nullptr;
};

// The name of a setting is the spelling of its member, so renaming a member also changes the name
// to be typed in an assignment. The nullptrs count off the pointers in the order Binding declares
// them, which has to stay in step with these macros.
#define INT_SETTING(m) \
    Binding { {#m, SettingKind::Int}, &CSitewrightExtension::m }
#define COLOR_SETTING(m) \
    Binding { {#m, SettingKind::Color}, nullptr, &CSitewrightExtension::m }
#define TEXT_SETTING(m) \
    Binding { {#m, SettingKind::Text}, nullptr, nullptr, &CSitewrightExtension::m }
#define LIST_SETTING(m) \
    Binding { {#m, SettingKind::TextList}, nullptr, nullptr, nullptr, &CSitewrightExtension::m }

const std::vector<Binding>& Bindings() {
    // Built on the first call and never changed afterwards, so the pointers into it that
    // FindBinding and FindSetting return stay valid until the program ends.
    static const std::vector<Binding> bindings = {
        INT_SETTING(dataSource),
        TEXT_SETTING(localFilePath),
        TEXT_SETTING(accessTable),
        TEXT_SETTING(csvSeparator),
        TEXT_SETTING(onlineFilePath),
        TEXT_SETTING(mysqlHost),
        TEXT_SETTING(mysqlDatabase),
        TEXT_SETTING(mysqlUser),
        TEXT_SETTING(mysqlPassword),
        TEXT_SETTING(mysqlTable),
        TEXT_SETTING(mysqlFilter),
        LIST_SETTING(events),
        TEXT_SETTING(buttonTextToday),
        TEXT_SETTING(buttonTextMonth),
        TEXT_SETTING(buttonTextWeek),
        TEXT_SETTING(buttonTextDay),
        TEXT_SETTING(buttonTextList),
        INT_SETTING(weekStart),
        TEXT_SETTING(language),
        TEXT_SETTING(views),
        TEXT_SETTING(navigation),
        TEXT_SETTING(initialDate),
        TEXT_SETTING(extraOptions),
        TEXT_SETTING(fontFamily),
        INT_SETTING(fontSize),
        COLOR_SETTING(backgroundColor),
        COLOR_SETTING(borderColor),
        COLOR_SETTING(textColor),
        INT_SETTING(fullWidth),
        INT_SETTING(naturalHeight),
        COLOR_SETTING(titleColor),
        INT_SETTING(titleFontSize),
        INT_SETTING(titleFontStyle),
        COLOR_SETTING(eventBackgroundColor),
        COLOR_SETTING(eventTextColor),
        COLOR_SETTING(todayBackgroundColor),
        COLOR_SETTING(buttonBackgroundColor),
        COLOR_SETTING(buttonHoverColor),
        COLOR_SETTING(buttonTextColor),
        INT_SETTING(roundedButtons),
        INT_SETTING(clipOverflow),
        COLOR_SETTING(reservedColor1),
        INT_SETTING(reservedInt1),
        INT_SETTING(reservedInt2),
        COLOR_SETTING(reservedColor2),
        COLOR_SETTING(reservedColor3),
        COLOR_SETTING(reservedColor4),
        TEXT_SETTING(reservedText),
        INT_SETTING(objectId),
    };
    return bindings;
}

// The name must match exactly, capitals included; null when no row has it.
const Binding* FindBinding(const std::string& name) {
    for (const Binding& b : Bindings())
        if (name == b.setting.name) return &b;
    return nullptr;
}

std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be the number: "-5" passes, while "12px", "+5", " 5" and a number too
    // large for int are refused.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// "#RRGGBB" into the 0x00BBGGRR layout.
std::optional<unsigned> ParseColor(const std::string& text) {
    // The length is tested first, so the fixed offsets below stay inside the text. A sign or a
    // space among the six digits makes from_chars stop or fail, and the colour is refused.
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    unsigned rgb = 0;
    auto [end, ec] = std::from_chars(text.data() + 1, text.data() + 7, rgb, 16);
    if (ec != std::errc() || end != text.data() + 7) return std::nullopt;
    // Red and blue change places and green stays: "#FF8000" is read as 0xFF8000 and becomes
    // 0x000080FF.
    return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
}

}  // namespace

const std::vector<Setting>& Settings() {
    // These are copies, so a Setting from here and the one FindSetting returns for the same name
    // have different addresses; compare them by name.
    static const std::vector<Setting> settings = [] {
        std::vector<Setting> s;
        for (const Binding& b : Bindings()) s.push_back(b.setting);
        return s;
    }();
    return settings;
}

const Setting* FindSetting(const std::string& name) {
    const Binding* b = FindBinding(name);
    return b ? &b->setting : nullptr;
}

std::string GetSettingText(CSitewrightExtension& calendar, const Setting& setting) {
    // The result is used untested, so the setting's name must be in the table, as it is for those
    // from Settings() and FindSetting. SetSettingText relies on the same.
    const Binding& b = *FindBinding(setting.name);
    switch (setting.kind) {
        case SettingKind::Int:
            return std::to_string(calendar.*b.intMember);
        case SettingKind::Color: {
            unsigned c = calendar.*b.colorMember;
            char text[16];
            // The lowest byte is red and is printed first, so 0x000080FF gives "#FF8000". The top
            // byte is not written, and a colour set again from this text has 0 there.
            std::snprintf(text, sizeof text, "#%02X%02X%02X", c & 0xFF, c >> 8 & 0xFF,
                          c >> 16 & 0xFF);
            return text;
        }
        case SettingKind::Text:
            return (calendar.*b.textMember).ToUtf8();
        case SettingKind::TextList: {
            std::string out;
            const CStringArray& list = calendar.*b.listMember;
            // Line breaks stand only between entries. An empty list and a list of one empty entry
            // both give an empty text, which SetSettingText turns into an empty list, and an entry
            // that holds a line break comes back as two.
            for (int i = 0; i < list.GetSize(); ++i) out += (i ? "\n" : "") + list[i].ToUtf8();
            return out;
        }
    }
    return {};
}

std::optional<std::string> SetSettingText(CSitewrightExtension& calendar, const Setting& setting,
                                          const std::string& text) {
    const Binding& b = *FindBinding(setting.name);
    switch (setting.kind) {
        case SettingKind::Int: {
            auto value = ParseInt(text);
            // The member is assigned only after the parse succeeds, so a bad text leaves the old
            // number in place. Colours work the same way.
            if (!value)
                return "setting '" + std::string(setting.name) + "' needs a whole number, not '" +
                       text + "'";
            calendar.*b.intMember = *value;
            return std::nullopt;
        }
        case SettingKind::Color: {
            auto value = ParseColor(text);
            if (!value)
                return "setting '" + std::string(setting.name) + "' needs a colour #RRGGBB, not '" +
                       text + "'";
            calendar.*b.colorMember = *value;
            return std::nullopt;
        }
        case SettingKind::Text:
            calendar.*b.textMember = CString::FromUtf8(text);
            return std::nullopt;
        case SettingKind::TextList: {
            CStringArray& list = calendar.*b.listMember;
            // The new text replaces the list and is not added to it.
            list.RemoveAll();
            size_t start = 0;
            // Because start may equal the size, a final line break yields a last empty entry:
            // "a\n" gives "a" and "". The test for an empty text is needed for the same reason, or
            // clearing the list would leave one empty entry in it.
            while (!text.empty() && start <= text.size()) {
                size_t end = text.find('\n', start);
                if (end == std::string::npos) end = text.size();
                list.Add(CString::FromUtf8(text.substr(start, end - start)));
                start = end + 1;
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<std::string> ApplyAssignment(CSitewrightExtension& calendar,
                                           const std::string& assignment) {
    size_t eq = assignment.find('=');
    // Only the first "=" divides, so "mysqlFilter=a=1" sets mysqlFilter to "a=1". Nothing after
    // the "=" is allowed too: it empties a text or a list, but is an error for a number or a
    // colour.
    if (eq == std::string::npos || eq == 0) return "expected NAME=VALUE, not '" + assignment + "'";
    std::string name = assignment.substr(0, eq);
    const Setting* setting = FindSetting(name);
    if (!setting) return "unknown setting '" + name + "'";
    return SetSettingText(calendar, *setting, assignment.substr(eq + 1));
}
