#include "output/page_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/setting_choices.h"

namespace {

TEST(PageWords, TheCalendarsLanguageAsFullCalendarTakesItsCode) {
    const struct {
        const char16_t* language;
        const char16_t* cancelled;
        bool inLanguage;
    } cases[] = {
        {u"en", u"cancelled", true},
        {u"de", u"abgesagt", true},
        {u"de-at", u"abgesagt", true},     // without its last part
        {u"DE-CH", u"abgesagt", true},     // in any case
        {u"pt-br", u"cancelado", true},    // a row of its own
        {u"sr-cyrl", u"отказано", true},
        {u"ka", u"cancelled", false},      // none: English stands in
        {u"", u"cancelled", false},
        {u"zh_CN", u"cancelled", false},
    };
    for (const auto& c : cases) {
        bool own = !c.inLanguage;
        EXPECT_EQ(std::u16string_view(c.cancelled),
                  PageWordIn(c.language, PageWord::Cancelled, &own))
            << CString(c.language).ToUtf8();
        EXPECT_EQ(c.inLanguage, own) << CString(c.language).ToUtf8();
    }
    EXPECT_EQ((std::vector<std::u16string_view>{u"Close", u"Categories"}),
              WordsInEnglish(u"ka", {PageWord::Close, PageWord::Categories}));
    EXPECT_TRUE(WordsInEnglish(u"fr", {PageWord::Close, PageWord::TimesIn}).empty());
}

// Every language of the table is one FullCalendar's locales name, and every word of it says
// where a time zone's name goes once, so a code mistyped or a word left half done shows.
TEST(PageWords, TheTablesLanguagesAreFullCalendarsAndTheZoneLineNamesTheZone) {
    int languages = 0;
    for (const SettingChoice& choice : LanguageChoices()) {
        const CString code = CString::FromUtf8(choice.name);
        if (PageWordsLanguage(code) != code.view()) continue;
        ++languages;
        const std::u16string_view line = PageWordIn(code, PageWord::TimesIn);
        EXPECT_NE(std::u16string_view::npos, line.find(u"{zone}")) << choice.name;
        EXPECT_EQ(line.find(u"{zone}"), line.rfind(u"{zone}")) << choice.name;
    }
    // pt-br and sr-cyrl have rows of their own beside pt and sr.
    EXPECT_EQ(51, languages) << "a row whose code FullCalendar does not know";
}

}  // namespace
