/*
 * Holds EventOfRecord to the order of a record's nine fields, once for a full record with its own
 * separator and once for a short one.
 */
#include "calendar/calendar_event.h"

#include <gtest/gtest.h>

namespace {

TEST(CalendarEvent, NamesTheFieldsOfARecordAndLeavesTheNewDataEmpty) {
    // The second argument is the separator. A rule in a record split at ";" cannot hold a plain
    // ";" itself, so this one has a single part.
    const CalendarEvent full = EventOfRecord(
        u"Club;2027-03-02;18:00;2027-03-02;20:00;#3788d8;./club.html;FREQ=WEEKLY;2027-03-09",
        u";");
    EXPECT_EQ(u"Club", full.title);
    EXPECT_EQ(u"2027-03-02", full.startDate);
    EXPECT_EQ(u"18:00", full.startTime);
    EXPECT_EQ(u"2027-03-02", full.endDate);
    EXPECT_EQ(u"20:00", full.endTime);
    EXPECT_EQ(u"#3788d8", full.color);
    EXPECT_EQ(u"./club.html", full.url);
    EXPECT_EQ(u"FREQ=WEEKLY", full.rule);
    EXPECT_EQ(u"2027-03-09", full.exceptDates);
    // No source fills these yet: a record has no place for them.
    EXPECT_TRUE(full.timeZone.empty() && full.description.empty() && full.location.empty() &&
                full.category.empty());
    EXPECT_FALSE(full.cancelled);

    // Split at "|" by default; the places the record does not reach read as empty.
    const CalendarEvent old = EventOfRecord(u"Party|2027-03-02");  // from before rules
    EXPECT_EQ(u"Party", old.title);
    EXPECT_EQ(u"2027-03-02", old.startDate);
    EXPECT_TRUE(old.url.empty() && old.rule.empty() && old.exceptDates.empty());
}

}  // namespace
