#include "core/settings_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/extension.h"
#include "resources/resource_table.h"
#include "tests/support/fixed_date.h"

namespace {

std::string ScriptResource(const char16_t* name) {
    std::span<const unsigned char> data = FindResourceData(RT_JS, name);
    return std::string(data.begin(), data.end());
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// True when word stands in text with no letter right before or after it.
bool HasWord(const std::string& text, const std::string& word) {
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        size_t end = at + word.size();
        if ((at == 0 || !IsLetter(text[at - 1])) && (end == text.size() || !IsLetter(text[end])))
            return true;
    }
    return false;
}

// The names of a views or navigation text, split at "," and " ".
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words(1);
    for (char c : text) {
        if (c == ',' || c == ' ')
            words.emplace_back();
        else
            words.back() += c;
    }
    return words;
}

TEST(SettingsTable, NamesEveryMemberOnceAndReachesIt) {
    std::set<std::string> names;
    FixedToday today;
    CSitewrightExtension calendar;
    for (const Setting& setting : SettingsTable()) {
        EXPECT_TRUE(names.insert(setting.name).second) << setting.name << " twice";
        EXPECT_NE(nullptr, setting.address(calendar)) << setting.name;
        EXPECT_NE(std::string(), setting.description) << setting.name;
        EXPECT_EQ(&setting, FindSetting(SettingsTable(), setting.name));
    }
    EXPECT_EQ(nullptr, FindSetting(SettingsTable(), "siteStructure"));
    EXPECT_EQ(nullptr, FindSetting(SettingsTable(), "DataSource"));
    // Reaching a member through the table is reaching the member itself.
    *FindSetting(SettingsTable(), "language")->Text(calendar) = u"de";
    *FindSetting(SettingsTable(), "weekStart")->Number(calendar) = 1;
    EXPECT_EQ(CString(u"de"), calendar.language);
    EXPECT_EQ(1, calendar.weekStart);
    EXPECT_EQ(nullptr, FindSetting(SettingsTable(), "language")->Number(calendar));
}

TEST(SettingsTable, CopiesEverySettingBetweenObjects) {
    FixedToday today;
    CSitewrightExtension source, copy;
    source.dataSource = AccessLocal;
    source.textColor = 0x123456;
    source.language = u"fr";
    source.events.RemoveAll();
    source.events.Add(u"Only|2024-03-20");
    source.breakpointData.SetAt(u"3", u"12");
    for (const Setting& setting : SettingsTable()) CopySetting(setting, source, copy);
    EXPECT_EQ(AccessLocal, copy.dataSource);
    EXPECT_EQ(0x123456u, copy.textColor);
    EXPECT_EQ(CString(u"fr"), copy.language);
    EXPECT_EQ(source.events, copy.events);
    CString size;
    EXPECT_TRUE(copy.breakpointData.Lookup(u"3", size) && size == u"12");
}

// The language list offers FullCalendar's own "en", then every locale of the bundle the
// published site gets, in the bundle's order.
TEST(SettingsTable, LanguagesAreTheLocalesOfTheBundle) {
    const std::string bundle = ScriptResource(u"fullcalendar-locales.min.js");
    ASSERT_FALSE(bundle.empty());
    std::vector<std::string> codes = {"en"};
    const std::string mark = "code:\"";
    for (size_t at = bundle.find(mark); at != std::string::npos; at = bundle.find(mark, at)) {
        at += mark.size();
        // Two entries register under the code of another ("es-us" as "es"); each code once.
        std::string name = bundle.substr(at, bundle.find('"', at) - at);
        if (std::find(codes.begin(), codes.end(), name) == codes.end()) codes.push_back(name);
    }
    std::vector<std::string> offered;
    for (const SettingChoice& choice : FindSetting(SettingsTable(), "language")->choices)
        offered.push_back(choice.name);
    std::vector<std::string> sortedCodes = codes, sortedOffered = offered;
    std::sort(sortedCodes.begin(), sortedCodes.end());
    std::sort(sortedOffered.begin(), sortedOffered.end());
    EXPECT_EQ(78u, offered.size());
    EXPECT_EQ(sortedCodes, sortedOffered);
}

// Offered texts count their places; the names they are made of are the bundle's own.
TEST(SettingsTable, ChoicesAreWhatThePagesAndTheBundleOffer) {
    const std::string bundle = ScriptResource(u"fullcalendar.min.js");
    for (const Setting& setting : SettingsTable()) {
        for (size_t i = 0; i < setting.choices.size(); ++i) {
            const SettingChoice& choice = setting.choices[i];
            EXPECT_EQ(&choice, setting.ChoiceNamed(choice.name)) << setting.name;
            if (setting.kind == SettingKind::Text) {
                EXPECT_EQ(static_cast<int>(i), choice.number) << choice.name;
                EXPECT_EQ(CString::FromUtf8(choice.name), CString(choice.text));
            }
        }
        for (const char* word : setting.words) EXPECT_TRUE(HasWord(bundle, word)) << word;
        // Every name a preset uses is one of the setting's words.
        for (const SettingChoice& preset : setting.choices) {
            if (setting.words.empty()) break;
            for (const std::string& name : Words(preset.name))
                EXPECT_NE(setting.words.end(),
                          std::find(setting.words.begin(), setting.words.end(), name))
                    << name << " in " << preset.name;
        }
    }
}

}  // namespace
