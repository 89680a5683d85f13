/*
 * Checks how a calendar's events are divided among monthly script files, and how such a file is
 * written and named. PlanEventPeriods puts the index of a record either under the months it shows
 * in or in the list the page holds itself. The month number made by Month is the key shared by the
 * plan, these expectations and PeriodName. WritePeriodText is compared with AppendEventObjects, so
 * a change to the form of an event object has to reach both.
 */
#include "output/event_periods.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/extension.h"
#include "output/event_script.h"

namespace {

// The planned months are not cut off at this range: the series of leap days below runs on to March
// 2032.
const CalendarRange kRange{"2023-01-01", "2027-01-01"};

// Months are counted without a gap between years: December 2024 is 24299 and January 2025 is
// 24300.
int Month(int year, int month) { return year * 12 + month - 1; }

// The months one record goes into, or none when the page holds it itself.
std::vector<int> MonthsOf(std::u16string_view record, bool& always) {
    const std::u16string_view records[] = {record};
    const EventPeriods plan = PlanEventPeriods(records, u"|", kRange);
    always = !plan.always.empty();
    std::vector<int> months;
    // The months are compared with Span's rising list, so the plan has to yield them in rising
    // order as well.
    for (const auto& [month, events] : plan.periods) months.push_back(month);
    return months;
}

// Both ends are included, and a span over New Year needs no special case.
std::vector<int> Span(int fromYear, int fromMonth, int toYear, int toMonth) {
    std::vector<int> months;
    for (int m = Month(fromYear, fromMonth); m <= Month(toYear, toMonth); ++m) months.push_back(m);
    return months;
}

// The added day decides several cases. Eight month ends from 30 November 2023 finish on 30 June
// 2024, and the day after brings in July. Two monthly dates from 31 January are 31 January and 31
// March, since February has no 31st; the length of three days then carries the last one into
// April.
TEST(PlanEventPeriods, EachEventGoesIntoTheMonthsItShowsInWithADayEitherSide) {
    // The fields of a record are title, start date, start time, end date, end time, colour, link
    // and rule.
    struct Case {
        const char* why;
        std::u16string_view record;
        std::vector<int> months;  // empty: held by the page
    } cases[] = {
        {"one day", u"A|2024-03-12|10:30", Span(2024, 3, 2024, 3)},
        {"the first of a month reaches back a day", u"A|2024-03-01", Span(2024, 2, 2024, 3)},
        {"the last of a month reaches on a day", u"A|2024-03-31|23:00", Span(2024, 3, 2024, 4)},
        {"an end in a later month", u"A|2024-03-20||2024-05-10", Span(2024, 3, 2024, 5)},
        {"an end time alone ends on the start's day", u"A|2024-03-12|10:00||12:00",
         Span(2024, 3, 2024, 3)},
        {"an end before the start is no end", u"A|2024-03-12||2023-01-01", Span(2024, 3, 2024, 3)},
        {"across the year", u"A|2024-12-30|22:00|2025-01-02|02:00", Span(2024, 12, 2025, 1)},
        {"weekly until a date", u"A|2024-02-20|18:00|||||FREQ=WEEKLY;UNTIL=20240410",
         Span(2024, 2, 2024, 4)},
        {"a count reaches its last occurrence", u"A|2023-11-30||||||FREQ=MONTHLY;BYMONTHDAY=-1;COUNT=8",
         Span(2023, 11, 2024, 7)},
        {"a count of leap days", u"A|2024-02-29||||||FREQ=YEARLY;COUNT=3", Span(2024, 2, 2032, 3)},
        {"the last occurrence's length counts", u"A|2024-01-31||2024-02-03||||FREQ=MONTHLY;COUNT=2",
         Span(2024, 1, 2024, 4)},
        {"a rule the page does not draw leaves the event once", u"A|2024-03-12||||||FREQ=SOMETIMES",
         Span(2024, 3, 2024, 3)},
        {"a series without an end", u"A|2024-03-12||||||FREQ=WEEKLY", {}},
        {"a series beyond twenty years", u"A|2024-03-12||||||FREQ=YEARLY;UNTIL=20600101", {}},
        {"a date only the browser reads", u"A|2024-03", {}},
        {"a blank before the date", u"A| 2024-03-12", {}},
        {"no real date", u"A|2024-02-30", {}},
        {"a time the plan does not read", u"A|2024-03-12|9:00", {}},
        {"an end it does not read", u"A|2024-03-12||2024-13-01", {}},
        {"no start at all", u"A", {}},
    };
    for (const Case& c : cases) {
        bool always = false;
        // MonthsOf sets always, so this check has to come before the next one, which expects a
        // record to be in months or held by the page, but not both.
        EXPECT_EQ(c.months, MonthsOf(c.record, always)) << c.why;
        EXPECT_EQ(c.months.empty(), always) << c.why;
    }
}

TEST(PlanEventPeriods, MonthsListTheirEventsInListOrderAndSayWhetherAnyRepeats) {
    const std::u16string_view records[] = {u"A;2024-03-12", u"B;2024-01-10", u"C;2024-03-30;;2024-04-02",
                                           u"D;someday"};
    const EventPeriods plan = PlanEventPeriods(records, u";", kRange);
    EXPECT_EQ((std::vector<size_t>{3}), plan.always);
    // The plan holds positions in the list, not texts: 0 and 2 are A and C. C lasts into April and
    // is listed there again.
    EXPECT_EQ((std::vector<size_t>{0, 2}), plan.periods.at(Month(2024, 3)));
    EXPECT_EQ((std::vector<size_t>{2}), plan.periods.at(Month(2024, 4)));
    EXPECT_EQ((std::vector<size_t>{1}), plan.periods.at(Month(2024, 1)));
    EXPECT_FALSE(plan.repeats);
    const std::u16string_view repeating[] = {u"A;2024-03-12;;;;;;FREQ=DAILY;COUNT=2"};
    EXPECT_TRUE(PlanEventPeriods(repeating, u";", kRange).repeats);
}

TEST(WritePeriodText, AMonthOfManyEventsWrittenInPiecesIsTheTextOfThemAll) {
    // More events than a piece holds, and a title that needs escapes at a piece's end.
    std::vector<std::u16string> texts;
    for (int i = 0; i < 2500; ++i)
        texts.push_back(u"Event " + std::u16string(i % 1024 == 1023 ? u"\u00e9 </script>'" : u"") +
                        u";2024-03-12;10:00");
    // The views point into texts, so they are made once it is complete; a later push_back could
    // move the strings and leave them dangling.
    std::vector<std::u16string_view> records(texts.begin(), texts.end());
    std::vector<size_t> events;
    // Taking every second record makes an event's number differ from its place in the month, so
    // mixing up the two would show.
    for (size_t i = 0; i < records.size(); i += 2) events.push_back(i);

    std::string written;
    // The lambda captures nothing, so it can be passed as a plain function pointer; the string it
    // adds to travels through context.
    WritePeriodText(records, u";", kRange, events,
                    [](void* context, std::string_view utf8) {
                        *static_cast<std::string*>(context) += utf8;
                    },
                    &written);

    std::vector<std::u16string_view> chosen;
    std::string numbers;
    for (size_t event : events) {
        chosen.push_back(records[event]);
        numbers += (numbers.empty() ? "" : ",") + std::to_string(event);
    }
    CString objects;
    AppendEventObjects(objects, chosen, u";", kRange);
    // The numbers and objects are two lists in the same order. Only the last object goes without a
    // comma, wherever the pieces were divided.
    EXPECT_EQ("dayloomPeriod([" + numbers + "], [\r\n" + objects.ToUtf8() + "]);\r\n", written);
}

// One character outside the accepted ones replaces the whole name with dayloom and the object's
// id; it is not escaped or dropped.
TEST(PeriodFolderName, IsTheCalendarsNameOnlyWhenThatIsSafeInAPath) {
    CSitewrightExtension calendar;
    calendar.objectId = 7;
    struct Case {
        std::u16string_view name;
        const char* folder;
    } cases[] = {
        {u"dayloom1", "dayloom1-events"},
        {u"club_Fixtures-2", "club_Fixtures-2-events"},
        {u"", "dayloom7-events"},
        {u"../x", "dayloom7-events"},
        {u"a/b", "dayloom7-events"},
        {u"caf\u00e9", "dayloom7-events"},
        {u"a b", "dayloom7-events"},
    };
    for (const Case& c : cases) {
        calendar.uniqueName = CString(c.name);
        EXPECT_EQ(c.folder, PeriodFolderName(calendar).ToUtf8()) << calendar.uniqueName.ToUtf8();
    }
    // The year is padded to four digits.
    EXPECT_EQ("0987-01", PeriodName(Month(987, 1)).ToUtf8());
}

}  // namespace
