/*
 * Exercises how a calendar swaps its font size between breakpoints. LoadBreakpointData makes a
 * breakpoint current and takes its size from the breakpointData map; StoreBreakpointData writes
 * the present size under the current breakpoint's key. A new calendar starts with one entry, "-1"
 * holding 10, and loading an unknown breakpoint adds none.
 */
#include <gtest/gtest.h>

#include "core/extension.h"
#include "tests/support/text_assertions.h"

namespace {

// Lookup leaves value alone when the key is absent, so a missing entry reads "(none)" and cannot
// pass for a stored empty text.
CString Entry(const CSitewrightExtension& calendar, const char16_t* key) {
    CString value(u"(none)");
    calendar.breakpointData.Lookup(key, value);
    return value;
}

TEST(Breakpoints, AnUnknownBreakpointKeepsTheSizeUntilStored) {
    CSitewrightExtension calendar;
    calendar.LoadBreakpointData(3, 0);
    EXPECT_EQ(3, calendar.currentBreakpoint);
    EXPECT_EQ(10, calendar.fontSize);
    EXPECT_EQ(1, calendar.breakpointData.GetCount());

    calendar.StoreBreakpointData();
    EXPECT_EQ(2, calendar.breakpointData.GetCount());
    EXPECT_U16_EQ(u"10", Entry(calendar, u"3"));
    EXPECT_U16_EQ(u"10", Entry(calendar, u"-1"));
}

TEST(Breakpoints, SwitchingLoadsEachStoredSize) {
    CSitewrightExtension calendar;
    calendar.breakpointData.SetAt(u"1", u"14");
    // The second argument has no influence: 0, 7 and -3 must give the same sizes.
    for (int second : {0, 7, -3}) {
        calendar.LoadBreakpointData(1, second);
        EXPECT_EQ(14, calendar.fontSize);
        calendar.LoadBreakpointData(-1, second);
        EXPECT_EQ(10, calendar.fontSize);
    }
}

TEST(Breakpoints, LeavingABreakpointDoesNotStoreIt) {
    CSitewrightExtension calendar;
    calendar.LoadBreakpointData(2, 0);
    calendar.fontSize = 18;
    calendar.StoreBreakpointData();
    calendar.fontSize = 20;
    calendar.StoreBreakpointData();  // the later size replaces the earlier
    calendar.LoadBreakpointData(-1, 0);
    EXPECT_EQ(10, calendar.fontSize);
    // The constructor's "-1" and the "2" stored above; storing twice under one key adds no second
    // entry.
    EXPECT_EQ(2, calendar.breakpointData.GetCount());
    EXPECT_U16_EQ(u"20", Entry(calendar, u"2"));
    EXPECT_U16_EQ(u"10", Entry(calendar, u"-1"));
}

TEST(Breakpoints, ReadsTheSizeFromFieldZeroLikeTheCLibrary) {
    // The number is read as atoi does: leading blanks are skipped, one sign is taken, and digits
    // count up to the first other character. No digits give 0, and values beyond int stop at its
    // limits.
    struct Case {
        const char16_t* stored;
        int size;
    } cases[] = {
        {u"14|something", 14},
        {u"abc", 0},
        {u"", 0},
        {u"  \t12px", 12},
        {u"+7", 7},
        {u"-3", -3},
        {u"- 3", 0},
        {u"|14", 0},  // field 0 is empty
        {u"99999999999", 2147483647},
        {u"-99999999999", -2147483647 - 1},
    };
    for (const Case& c : cases) {
        CSitewrightExtension calendar;
        calendar.breakpointData.SetAt(u"5", c.stored);
        calendar.LoadBreakpointData(5, 0);
        EXPECT_EQ(c.size, calendar.fontSize) << ToUtf8(c.stored);
    }
}

// Breakpoint 1 is looked up as the text "1", so "01" and " 1" do not match and the size stays 10.
TEST(Breakpoints, KeysAreExactText) {
    CSitewrightExtension calendar;
    calendar.breakpointData.SetAt(u"01", u"30");
    calendar.breakpointData.SetAt(u" 1", u"31");
    calendar.LoadBreakpointData(1, 0);
    EXPECT_EQ(10, calendar.fontSize);
}

}  // namespace
