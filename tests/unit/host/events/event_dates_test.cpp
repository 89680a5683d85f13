// Event starts and ends read as the browser's FullCalendar reads them (the browser test
// publishes dates like these and checks the calendar agrees).
#include "host/events/event_dates.h"

#include <gtest/gtest.h>

namespace {

using Outcome = DateReading::Outcome;

TEST(ReadEventDate, ReadsWhatFullCalendarReads) {
    struct Case {
        const char* text;
        Outcome outcome;
        const char* readAs;
    } cases[] = {
        {"2024-03-12", Outcome::Exact, "2024-03-12"},
        {"2024-03-12T10:30", Outcome::Exact, "2024-03-12 10:30"},
        {"2024-03-12T10:30:05", Outcome::Exact, "2024-03-12 10:30:05"},
        {"2024-03-12 10:30:00", Outcome::Exact, "2024-03-12 10:30:00"},
        {" \t2024-03-12", Outcome::Exact, "2024-03-12"},  // leading blanks are skipped
        {"\xC2\xA0"
         "2024-03-12",
         Outcome::Exact, "2024-03-12"},                         // a no-break space too
        {"20240312T1030", Outcome::Exact, "2024-03-12 10:30"},  // the compact forms
        {"2024-03-12T10:30:00.5Z", Outcome::Exact, "2024-03-12 10:30:00Z"},
        {"2024-03-12T10:30+0200", Outcome::Exact, "2024-03-12 10:30+02:00"},
        {"2024-03-12T10:30-05", Outcome::Exact, "2024-03-12 10:30-05:00"},
        {"2024-02-29", Outcome::Exact, "2024-02-29"},
        // Fields out of range carry over into the next.
        {"2023-02-29", Outcome::Moved, "2023-03-01"},
        {"2024-02-30", Outcome::Moved, "2024-03-01"},
        {"2024-13-01", Outcome::Moved, "2025-01-01"},
        {"2024-00-10", Outcome::Moved, "2023-12-10"},
        {"2024-03-00", Outcome::Moved, "2024-02-29"},
        {"2024-03-12T24:00", Outcome::Moved, "2024-03-13 00:00"},
        {"2024-03-12T10:75", Outcome::Moved, "2024-03-12 11:15"},
        {"0024-03-12", Outcome::Moved, "1924-03-12"},  // a year below 100 is 19xx
        {"2024-03", Outcome::Moved, "2024-03-01"},     // no day: the first
        {"2024", Outcome::Moved, "2024-01-01"},
        // Not read: the event is dropped.
        {"", Outcome::Unread, ""},
        {"2024-3-12", Outcome::Unread, ""},
        {"12/03/2024", Outcome::Unread, ""},
        {"2024-03-12 ", Outcome::Unread, ""},  // a trailing blank
        {"2024-03-12\n", Outcome::Unread, ""},
        {"2024-03-12T", Outcome::Unread, ""},  // a start date with "T" and an empty time
        {"2024-03-12T9:30", Outcome::Unread, ""},
        {"2024-03-12 10:30 ", Outcome::Unread, ""},
        {"2024-03-12T10:30:00.", Outcome::Unread, ""},
        {"2024-03-12T10:30+02:", Outcome::Unread, ""},
        {"2024-03-12T10:30Zx", Outcome::Unread, ""},
        {"T10:00", Outcome::Unread, ""},  // an end time without an end date
        {"2024-03-", Outcome::Unread, ""},
        {"\xEF\xBC\x92\xEF\xBC\x90\xEF\xBC\x92\xEF\xBC\x94-03-12", Outcome::Unread,
         ""},  // full-width digits
    };
    for (const Case& c : cases) {
        DateReading reading = ReadEventDate(c.text);
        EXPECT_EQ(c.outcome, reading.outcome) << '"' << c.text << '"';
        if (c.outcome != Outcome::Unread) {
            EXPECT_EQ(c.readAs, reading.readAs) << '"' << c.text << '"';
        }
    }
}

TEST(ReadEventDate, MomentsCompareAcrossForms) {
    EXPECT_LT(ReadEventDate("2024-03-12").millis, ReadEventDate("2024-03-12T00:01").millis);
    EXPECT_EQ(ReadEventDate("2024-03-12 10:30").millis, ReadEventDate("20240312T1030").millis);
    EXPECT_EQ(ReadEventDate("2024-03-01").millis, ReadEventDate("2024-02-30").millis);
    // An offset is taken off: 10:30 at +02:00 is 08:30 UTC.
    EXPECT_EQ(ReadEventDate("2024-03-12T08:30Z").millis,
              ReadEventDate("2024-03-12T10:30+02:00").millis);
    EXPECT_EQ(0, ReadEventDate("1970-01-01").millis);
    EXPECT_EQ(120, ReadEventDate("2024-03-12T10:30+02:00").offsetMinutes);
    EXPECT_FALSE(ReadEventDate("2024-03-12T10:30").offsetMinutes);
    EXPECT_FALSE(ReadEventDate("2024-03-12").hasTime);
}

// A date or time in a common local form, and what the designer most likely meant.
TEST(LikelyDate, LocalFormsGetTheDateMeant) {
    const struct {
        const char* text;
        const char* likely;  // nullptr: no suggestion
    } dates[] = {
        {"06.03.2027", "2027-03-06"},  {"6.3.2027", "2027-03-06"},
        {"06-03-2027", "2027-03-06"},  {"3/6/2027", "2027-03-06"},  // month first, as in the US
        {"31/12/2026", "2026-12-31"},  // a first number above 12 is the day
        {"2027-3-6", "2027-03-06"},    {"2027/03/06", "2027-03-06"},
        {"2027-03-06", nullptr},       // already the form
        {"31.02.2027", nullptr},       // no such day
        {"29.02.2028", "2028-02-29"},  {"06.03.27", nullptr},  // a year of two digits is no guess
        {"13/13/2027", nullptr},       {"06.03.2027 18:00", nullptr},
        {"", nullptr},                 {"Datum", nullptr},
    };
    for (const auto& c : dates) {
        const std::optional<std::string> likely = LikelyDate(c.text);
        EXPECT_EQ(c.likely ? std::optional<std::string>(c.likely) : std::nullopt, likely) << c.text;
    }
    EXPECT_EQ("09:30", LikelyTime("9:30"));
    EXPECT_EQ("09:05:07", LikelyTime("9:5:7"));
    EXPECT_EQ(std::nullopt, LikelyTime("09:30"));
    EXPECT_EQ(std::nullopt, LikelyTime("24:00"));
    EXPECT_EQ(std::nullopt, LikelyTime("9.30"));
}

}  // namespace
