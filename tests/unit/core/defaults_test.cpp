#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/extension.h"
#include "platform/local_date.h"
#include "tests/support/fixed_date.h"
#include "tests/support/text_assertions.h"

namespace {

class FixedDate : public testing::Test {
protected:
    void SetUp() override { SetLocalDateOverride(LocalDate{2024, 3, 5}); }
    void TearDown() override { SetLocalDateOverride(std::nullopt); }
};

TEST_F(FixedDate, NewObjectMovesSamplesIntoTheCurrentMonth) {
    CSitewrightExtension calendar;
    EXPECT_U16_EQ(u"2024-03-12", calendar.initialDate);
    ASSERT_EQ(12, calendar.events.GetSize());
    EXPECT_U16_EQ(u"Meeting|2024-03-12|10:30:00|2024-03-12|12:30:00|#3788d8", calendar.events[5]);
    EXPECT_U16_EQ(u"Click for Google|2024-03-28||||#3788d8|https://www.google.com/",
                  calendar.events[11]);
    EXPECT_EQ(NoSource, calendar.dataSource);
    EXPECT_EQ(1, calendar.breakpointData.GetCount());
    CString value;
    EXPECT_TRUE(calendar.breakpointData.Lookup(u"-1", value));
    EXPECT_U16_EQ(u"10", value);
}

TEST_F(FixedDate, SampleEventsInOrder) {
    const std::vector<std::u16string> expected = {
        u"All Day Event|2024-03-01||||#3788d8",
        u"Long Event|2024-03-07||2024-03-10||#3788d8",
        u"Repeating Event|2024-03-09|16:00:00|||#3788d8",
        u"Repeating Event|2024-03-16|16:00:00|||#3788d8",
        u"Conference|2024-03-11||2024-03-13||#3788d8",
        u"Meeting|2024-03-12|10:30:00|2024-03-12|12:30:00|#3788d8",
        u"Lunch|2024-03-12|12:00:00|||#3788d8",
        u"Meeting|2024-03-12|14:30:00|||#3788d8",
        u"Happy Hour|2024-03-12|17:30:00|||#3788d8",
        u"Dinner|2024-03-12|20:00:00|||#3788d8",
        u"Birthday Party|2024-03-13|07:00:00|||#3788d8",
        u"Click for Google|2024-03-28||||#3788d8|https://www.google.com/",
    };
    CSitewrightExtension calendar;
    std::vector<std::u16string> events;
    for (const CString& record : calendar.events) events.push_back(record.str());
    EXPECT_EQ(expected, events);
}

TEST_F(FixedDate, EverySettingHasItsDefault) {
    CSitewrightExtension c;
    struct Text {
        const char* name;
        const CString& value;
        const char16_t* expected;
    };
    const Text texts[] = {
        {"fontFamily", c.fontFamily, u"Arial"},
        {"csvSeparator", c.csvSeparator, u";"},
        {"buttonTextToday", c.buttonTextToday, u"today"},
        {"buttonTextMonth", c.buttonTextMonth, u"month"},
        {"buttonTextWeek", c.buttonTextWeek, u"week"},
        {"buttonTextDay", c.buttonTextDay, u"day"},
        {"buttonTextList", c.buttonTextList, u"list"},
        {"language", c.language, u"en"},
        {"views", c.views, u"dayGridMonth,dayGridWeek,dayGridDay"},
        {"navigation", c.navigation, u"prevYear,prev,next,nextYear today"},
        {"localFilePath", c.localFilePath, u""},
        {"accessTable", c.accessTable, u""},
        {"onlineFilePath", c.onlineFilePath, u""},
        {"mysqlHost", c.mysqlHost, u""},
        {"mysqlPassword", c.mysqlPassword, u""},
        {"extraOptions", c.extraOptions, u""},
        {"reservedText", c.reservedText, u""},
    };
    for (const Text& t : texts) EXPECT_U16_EQ(t.expected, t.value) << t.name;

    struct Number {
        const char* name;
        long long value;
        long long expected;
    };
    const Number numbers[] = {
        {"objectId", c.objectId, 0},
        {"fontSize", c.fontSize, 10},
        {"titleFontSize", c.titleFontSize, 16},
        {"titleFontStyle", c.titleFontStyle, 2},
        {"weekStart", c.weekStart, 0},
        {"fullWidth", c.fullWidth, 1},
        {"naturalHeight", c.naturalHeight, 0},
        {"roundedButtons", c.roundedButtons, 1},
        {"clipOverflow", c.clipOverflow, 0},
        {"reservedInt1", c.reservedInt1, 0},
        {"reservedInt2", c.reservedInt2, 1},
        {"currentBreakpoint", c.currentBreakpoint, -1},
        {"backgroundColor", c.backgroundColor, 0xFFFFFF},
        {"borderColor", c.borderColor, 0xDDDDDD},
        {"textColor", c.textColor, 0x000000},
        {"titleColor", c.titleColor, 0x363636},
        {"eventBackgroundColor", c.eventBackgroundColor, 0xD88837},
        {"eventTextColor", c.eventTextColor, 0xFFFFFF},
        {"todayBackgroundColor", c.todayBackgroundColor, 0x28DCFF},
        {"buttonBackgroundColor", c.buttonBackgroundColor, 0x503E2C},
        {"buttonHoverColor", c.buttonHoverColor, 0x372B1E},
        {"buttonTextColor", c.buttonTextColor, 0xFFFFFF},
        {"reservedColor1", c.reservedColor1, 0xEBEBEB},
        {"reservedColor2", c.reservedColor2, 0xEEEEEE},
        {"reservedColor3", c.reservedColor3, 0xCCCCCC},
        {"reservedColor4", c.reservedColor4, 0xFFFFFF},
    };
    for (const Number& n : numbers) EXPECT_EQ(n.expected, n.value) << n.name;
    EXPECT_TRUE(c.publishFolders.IsEmpty());
}

// Only year and month move; the day stays, whatever the month's length.
TEST(DefaultDates, FollowTheMonthOfToday) {
    struct Case {
        LocalDate today;
        const char16_t* initialDate;
        const char16_t* lastEvent;
    };
    const Case cases[] = {
        {{2024, 2, 29},
         u"2024-02-12",
         u"Click for Google|2024-02-28||||#3788d8|https://www.google.com/"},
        {{2026, 12, 31},
         u"2026-12-12",
         u"Click for Google|2026-12-28||||#3788d8|https://www.google.com/"},
        {{987, 1, 1},
         u"987-01-12",
         u"Click for Google|987-01-28||||#3788d8|https://www.google.com/"},
    };
    for (const Case& c : cases) {
        FixedToday today(c.today);
        CSitewrightExtension calendar;
        EXPECT_U16_EQ(c.initialDate, calendar.initialDate);
        EXPECT_U16_EQ(c.lastEvent, calendar.events[11]);
    }
}

}  // namespace
