/*
 * Checks that a date is found at the start of a box's text and that choosing another swaps only
 * that date, keeping the separator and time after it, or replaces the whole text when no date is
 * found.
 */
#include "controls/date_picker_button.h"

#include <gtest/gtest.h>

namespace {

TEST(DatePickerText, TheBoxsDateIsReadAndReplacedWithItsTimeKept) {
    const struct {
        const char16_t* text;
        bool hasDate;
        // What follows the tenth character counts too: 2026-12-245 starts with a real date but has
        // none, so nothing of it is kept.
        const char16_t* written;  // with 2027-01-05 chosen
    } cases[] = {
        {u"2026-12-24", true, u"2027-01-05"},
        {u"2026-12-24T18:00", true, u"2027-01-05T18:00"},
        {u"2026-12-24 18:00", true, u"2027-01-05 18:00"},
        {u"2024-02-29", true, u"2027-01-05"},
        // Not dates the calendar has, or not in the stored form: replaced whole.
        {u"2026-02-29", false, u"2027-01-05"},
        {u"2026-13-01", false, u"2027-01-05"},
        {u"31/12/2026", false, u"2027-01-05"},
        {u"2026-12-2", false, u"2027-01-05"},
        {u"2026-12-245", false, u"2027-01-05"},
        {u"", false, u"2027-01-05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CString(c.text).ToUtf8());
        EXPECT_EQ(c.hasDate, DateAtStart(c.text).has_value());
        EXPECT_EQ(CString(c.written), WithDate(c.text, CivilDate{2027, 1, 5}));
    }
    const std::optional<CivilDate> date = DateAtStart(u"2026-12-24T18:00");
    ASSERT_TRUE(date);
    EXPECT_EQ(2026, date->year);
    EXPECT_EQ(12, date->month);
    EXPECT_EQ(24, date->day);
}

}  // namespace
