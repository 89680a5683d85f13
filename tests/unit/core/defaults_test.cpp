#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/extension.h"
#include "core/sample_day.h"
#include "platform/archive.h"
#include "tests/support/archive_bytes.h"
#include "tests/support/fixed_date.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_assertions.h"

namespace {

// The fixture's member exists before the test body runs, so calendars made there see the fixed
// date.
class FixedDate : public testing::Test {
protected:
    FixedToday today;  // 5 March 2024
};

TEST_F(FixedDate, NewObjectMovesSamplesIntoTheCurrentMonth) {
    CSitewrightExtension calendar;
    EXPECT_U16_EQ(u"2024-03-12", calendar.initialDate);
    ASSERT_EQ(12, calendar.events.GetSize());
    EXPECT_U16_EQ(u"Meeting|2024-03-12|10:30:00|2024-03-12|12:30:00|#3788d8", calendar.events[5]);
    // The four separators in a row enclose three empty fields: start time, end date and end time.
    EXPECT_U16_EQ(u"Click for Google|2024-03-28||||#3788d8|https://www.google.com/",
                  calendar.events[11]);
    EXPECT_EQ(NoSource, calendar.dataSource);
    EXPECT_EQ(1, calendar.breakpointData.GetCount());
    CString value;
    EXPECT_TRUE(calendar.breakpointData.Lookup(u"-1", value));
    EXPECT_U16_EQ(u"10", value);
}

// Every default, the sample events included, as the bytes of a new calendar's record made
// on 5 March 2024 before the settings were a table; the table must give the same.
TEST_F(FixedDate, ANewCalendarStoresTheRecordOfItsDefaults) {
    CSitewrightExtension calendar;
    Bytes stored = Stored([&](CArchive& ar) { calendar.Serialize(ar); });
    std::string golden =
        ReadFileBytes(DAYLOOM_FIXTURES_DIR "/records/new-calendar-2024-03-05.rec");
    // Stops when the fixture gave no bytes, so that the failure points at the file and not at a
    // long hex difference.
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(Hex(Bytes(golden.begin(), golden.end())), Hex(stored));
    EXPECT_EQ(-1, calendar.currentBreakpoint);
    EXPECT_TRUE(calendar.publishFolders.IsEmpty());
}

// Only year and month move; the day stays, whatever the month's length.
// A calendar opens on its samples' day while it shows one of them; an edit after which it shows
// none leaves that day for the visitor's today.
TEST_F(FixedDate, TheSamplesDayIsLeftOnceNoSampleShows) {
    const struct {
        const char* name;
        void (*edit)(CSitewrightExtension&);
        bool leaves;
    } cases[] = {
        {"another source", [](CSitewrightExtension& c) { c.dataSource = CsvLocal; }, true},
        {"events of its own",
         [](CSitewrightExtension& c) {
             c.events.RemoveAll();
             c.events.Add(u"Mine|2024-06-20");
         },
         true},
        {"one sample deleted", [](CSitewrightExtension& c) { c.events.RemoveAt(0); }, false},
        {"its own events beside the samples",
         [](CSitewrightExtension& c) { c.events.Add(u"Mine|2024-06-20"); }, false},
        {"a sample edited, the others deleted",
         [](CSitewrightExtension& c) {
             c.events.RemoveAll();
             c.events.Add(u"Lunch|2024-03-12|13:00:00|||#3788d8");
         },
         true},
        {"nothing of the events", [](CSitewrightExtension& c) { c.weekStart = 1; }, false},
    };
    for (const auto& c : cases) {
        CSitewrightExtension calendar;
        const bool opened = OpensOnSampleDay(calendar);
        EXPECT_TRUE(opened) << c.name;
        c.edit(calendar);
        EXPECT_EQ(c.leaves, LeaveSampleDay(calendar, opened)) << c.name;
        EXPECT_EQ(c.leaves, calendar.initialDate.IsEmpty()) << c.name;
    }
    // A day of its own, or samples of another month than the day's, are no samples' day.
    CSitewrightExtension typed;
    typed.initialDate = u"2024-03-20";
    EXPECT_FALSE(OpensOnSampleDay(typed));
    typed.initialDate = u"2024-04-12";
    EXPECT_FALSE(OpensOnSampleDay(typed));
    typed.dataSource = CsvLocal;
    EXPECT_FALSE(LeaveSampleDay(typed, false));
    EXPECT_U16_EQ(u"2024-04-12", typed.initialDate);
}

TEST(DefaultDates, FollowTheMonthOfToday) {
    struct Case {
        CivilDate today;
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
