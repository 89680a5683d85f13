/*
 * Checks how events from a CSV file, an Access table or the calendar's own list become records,
 * and how those records turn into script lines or visits. AppendLocalEvents writes the JavaScript
 * array, KnownRecordsOf hands out a shared set of records, and ForEachKnownEvent passes each
 * event's texts to a callback. The tests select a source through dataSource, fill a temporary file
 * or the events list, and call again after a change. Comparing the shared pointers tells whether
 * the records were reused or made anew.
 */
#include "output/local_sources.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/extension.h"
#include "tests/support/message_capture.h"
#include "tests/support/private_odbc_driver.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_assertions.h"

namespace {

// AppendLocalEvents adds to the string it is given, so each call starts with an empty one and
// returns just its own lines.
std::vector<std::string> Events(CSitewrightExtension& calendar) {
    CString script;
    AppendLocalEvents(calendar, script);
    return CrLfLines(script.view());
}

// The two lines are indented differently, three spaces and six, exactly as the function writes
// them.
const std::vector<std::string> kEmptyArray = {"   var events = [", "      ];"};

TEST(AppendLocalEvents, CsvLinesSplitAtTheSeparatorsFirstCharacter) {
    TempFolder dir;
    CSitewrightExtension calendar;
    calendar.dataSource = CsvLocal;
    // The first line has a time, which is joined to its date with a "T"; the second has none and
    // gives a bare date. Its comma stays in the title because the separator is ";" here.
    calendar.localFilePath = dir.Write("a.csv", "A;2024-03-12;10:30:00\nB,x;2024-03-13\n");
    calendar.csvSeparator = u";|";  // only the first character counts
    EXPECT_EQ((std::vector<std::string>{"   var events = [", "      {", "         title: 'A',",
                                        "         start: '2024-03-12T10:30:00'", "      },",
                                        "      {", "         title: 'B,x',",
                                        "         start: '2024-03-13'", "      }", "      ];"}),
              Events(calendar));

    calendar.csvSeparator = u"";  // falls back to ","
    std::vector<std::string> lines = Events(calendar);
    // Opening line, four lines for each of the two events, closing line. The first line of the
    // file has no comma, so all of it becomes the title.
    ASSERT_EQ(10u, lines.size());
    EXPECT_EQ("         title: 'A;2024-03-12;10:30:00',", lines[2]);
    EXPECT_EQ("         title: 'B',", lines[6]);
    // The second field is written as it stands, even though it is not a date.
    EXPECT_EQ("         start: 'x;2024-03-13'", lines[7]);

    // A character beyond U+FFFF is two units, and the first character is both.
    calendar.localFilePath = dir.Write("emoji.csv",
                                       "Party\xF0\x9F\x98\x80"
                                       "2024-03-12\n");
    // Splitting at the first unit alone would cut the character in half and leave its other half
    // at the start of the date. The ";" after it is not used.
    calendar.csvSeparator = u"\U0001F600;";
    lines = Events(calendar);
    ASSERT_EQ(6u, lines.size());
    EXPECT_EQ("         title: 'Party',", lines[2]);
    EXPECT_EQ("         start: '2024-03-12'", lines[3]);
}

// The path and the settings stay the same between the calls, so the new title can come only from
// reading the file again.
TEST(AppendLocalEvents, FileIsReadAgainOnEveryCall) {
    TempFolder dir;
    CSitewrightExtension calendar;
    calendar.dataSource = CsvLocal;
    calendar.localFilePath = dir.Write("a.csv", "First;2024-03-01\n");
    EXPECT_EQ("         title: 'First',", Events(calendar)[2]);
    dir.Write("a.csv", "Second;2024-03-02\n");
    EXPECT_EQ("         title: 'Second',", Events(calendar)[2]);
}

// The records are made once for the same content and shared by the report, the page and its
// files; a change of the same size, in the file or in place in the settings, is a change.
TEST(KnownRecordsOf, AChangeOfTheSameSizeIsReadAgain) {
    TempFolder dir;
    CSitewrightExtension calendar;
    calendar.dataSource = CsvLocal;
    calendar.localFilePath = dir.Write("a.csv", "AAA;2024-03-01\n");
    // EXPECT_EQ on shared pointers compares addresses: equal means the very same records object,
    // not merely equal contents.
    const auto first = KnownRecordsOf(calendar);
    EXPECT_EQ(first, KnownRecordsOf(calendar));
    dir.Write("a.csv", "BBB;2024-03-01\n");
    // first is still held here, so the new records cannot land at its old address.
    const auto second = KnownRecordsOf(calendar);
    ASSERT_EQ(1u, second->records.size());
    EXPECT_EQ(u"BBB;2024-03-01", second->records[0]);

    // From here on the records come from the events list, whose fields are parted by "|" instead
    // of the CSV separator.
    calendar.dataSource = NoSource;
    calendar.events.RemoveAll();
    calendar.events.Add(u"AAA|2024-03-01");
    EXPECT_EQ(u"AAA|2024-03-01", KnownRecordsOf(calendar)->records[0]);
    calendar.events[0] = u"BBB|2024-03-01";  // the same storage, other units
    EXPECT_EQ(u"BBB|2024-03-01", KnownRecordsOf(calendar)->records[0]);
}

// A change of one byte anywhere in a file of many words (keyed several words side by side)
// is a change; a list of events changed in place anywhere is one too.
TEST(KnownRecordsOf, AChangeOfOneByteAnywhereIsReadAgain) {
    TempFolder dir;
    CSitewrightExtension calendar;
    calendar.dataSource = CsvLocal;
    const std::string line = "Meeting of the club in the hall;2024-03-01;10:30:00;2024-03-01;";
    calendar.localFilePath = dir.Write("a.csv", line + "\n" + line + "\n");
    auto before = KnownRecordsOf(calendar);
    // The + 2 takes in both line feeds, so the loop also covers changes that join two lines or
    // leave the last one without its end.
    for (size_t at = 0; at < 2 * line.size() + 2; ++at) {
        std::string changed = line + "\n" + line + "\n";
        // Writing "y" where an "x" already stands makes sure that the byte really changes. The
        // size stays the same, so it cannot give the change away.
        changed[at] = changed[at] == 'x' ? 'y' : 'x';
        dir.Write("a.csv", changed);
        // before keeps the previous records alive until the comparison is done; otherwise new
        // records could reuse the address and look unchanged.
        const auto after = KnownRecordsOf(calendar);
        ASSERT_NE(before, after) << "a change at byte " << at;
        before = after;
    }

    calendar.dataSource = NoSource;
    calendar.events.RemoveAll();
    // The line is plain ASCII, so its units match its bytes one for one.
    calendar.events.Add(CString::FromUtf8(line));
    before = KnownRecordsOf(calendar);
    for (int at = 0; at < calendar.events[0].GetLength(); ++at) {
        // The text is changed inside the list, with no event added or removed, so neither the
        // number of events nor their lengths differ from the pass before.
        calendar.events[0].SetAt(at, calendar.events[0][at] == u'x' ? u'y' : u'x');
        const auto after = KnownRecordsOf(calendar);
        ASSERT_NE(before, after) << "a change at unit " << at;
        before = after;
    }
}

// The events are keyed as one run of units: lists holding the same units split otherwise
// into events, or with an empty event more, are other lists.
TEST(KnownRecordsOf, TheSameUnitsInOtherEventsAreOtherRecords) {
    // Within a group, the events joined together give the same text each time. In the first,
    // "AB|2024-03-01" and "C|2024-03-02" hold the same units as "A" and
    // "B|2024-03-01C|2024-03-02". Only the places of the splits tell the lists apart.
    const std::vector<std::vector<std::u16string>> lists[] = {
        {{u"AB|2024-03-01", u"C|2024-03-02"}, {u"A", u"B|2024-03-01C|2024-03-02"}},
        {{u"A|2024-03-01"}, {u"A|2024-03-01", u""}, {u"", u"A|2024-03-01"}},
        {{u"ABCDEFGHIJKLMNOP|2024-03-01"}, {u"ABCDEFGHIJKLMNO", u"P|2024-03-01"}},
    };
    for (const auto& group : lists) {
        // One calendar serves a whole group, so each list directly follows another with the same
        // units.
        CSitewrightExtension calendar;
        calendar.dataSource = NoSource;
        // Null at first, so the comparison starts to matter with the second list of a group.
        std::shared_ptr<const KnownRecords> before;
        for (const auto& events : group) {
            calendar.events.RemoveAll();
            for (const std::u16string& event : events) calendar.events.Add(CString(event));
            const auto after = KnownRecordsOf(calendar);
            ASSERT_NE(before, after) << ToUtf8(events[0]);
            // An empty event still counts as a record of its own.
            ASSERT_EQ(events.size(), after->records.size());
            before = after;
        }
    }
}

// The visits stop where the visitor says, and the count is of every event all the same.
TEST(ForEachKnownEvent, StopsWhereTheVisitorSaysAndCountsThemAll) {
    TempFolder dir;
    CSitewrightExtension calendar;
    calendar.dataSource = CsvLocal;
    calendar.csvSeparator = u";";
    calendar.localFilePath = dir.Write("a.csv", "A;2024-03-01\nB;2024-03-02\n\nC;2024-03-03\n");
    struct Seen {
        std::vector<std::string> titles;
        std::vector<int> places;
        // The number of titles after which the visitor asks to stop. With 2 it returns true after
        // A, as 1 < 2, and false after B.
        size_t most;
    } seen{{}, {}, 2};
    // A lambda without captures, so its state travels through the context pointer. The titles are
    // copied into strings, which keeps them valid once the visit is over.
    auto visit = [](void* context, int place, const std::string_view* fields) {
        Seen& s = *static_cast<Seen*>(context);
        s.titles.emplace_back(fields[0]);
        s.places.push_back(place);
        return s.titles.size() < s.most;
    };
    size_t count = 0;
    // Stopping early is no failure: the result is still 1, and the count includes C although it
    // was never visited.
    EXPECT_EQ(1, ForEachKnownEvent(calendar, visit, &seen, &count));
    EXPECT_EQ((std::vector<std::string>{"A", "B"}), seen.titles);
    EXPECT_EQ(3u, count);
    seen = {{}, {}, 10};
    // count still holds 3 from the first call and must be 3 again, so it is set anew and not added
    // to.
    EXPECT_EQ(1, ForEachKnownEvent(calendar, visit, &seen, &count));
    EXPECT_EQ((std::vector<std::string>{"A", "B", "C"}), seen.titles);
    EXPECT_EQ((std::vector<int>{1, 2, 4}), seen.places) << "blank lines are counted";
    EXPECT_EQ(3u, count);
}

// Each event's texts reach the visitor as UTF-8, field by field, whether the record is ASCII
// alone or holds other characters (in a field, in its details, as a lone surrogate), and a
// record ends at its NUL.
TEST(ForEachKnownEvent, GivesEachTextAsUtf8) {
    // The last two records state their length. For the cut one this matters, as the text would
    // otherwise end at the NUL before the test could show anything: 14 units, the NUL and 4 more
    // make 19. The lone surrogate is expected as U+FFFD, the bytes EF BF BD.
    struct Case {
        std::u16string record;
        std::vector<std::string> texts;  // the first ones; the rest are empty
    } cases[] = {
        {u"Meeting|2024-03-12|10:30:00|2024-03-12|12:30:00|#3788d8|https://example.org/",
         {"Meeting", "2024-03-12", "10:30:00", "2024-03-12", "12:30:00", "#3788d8",
          "https://example.org/"}},
        {u"Caf\u00e9|2024-03-12||||#ff0", {"Caf\xC3\xA9", "2024-03-12", "", "", "", "#ff0"}},
        {u"Plain|2024-03-12||||||||Stra\u00dfe|Hall|Music|cancelled",
         {"Plain", "2024-03-12", "", "", "", "", "", "", "", "Stra\xC3\x9F" "e", "Hall", "Music",
          "cancelled"}},
        {u"\U0001F4C5 Day|2024-03-13|||||x", {"\xF0\x9F\x93\x85 Day", "2024-03-13", "", "", "", "",
                                             "x"}},
        {std::u16string(u"A\xD800|2024-03-14", 13), {"A\xEF\xBF\xBD", "2024-03-14"}},
        {std::u16string(u"Cut|2024-03-15\0|x|y", 19), {"Cut", "2024-03-15"}},
    };
    for (const Case& c : cases) {
        CSitewrightExtension calendar;
        calendar.dataSource = NoSource;
        calendar.events.RemoveAll();
        calendar.events.Add(CString(c.record));
        std::vector<std::string> seen;
        auto visit = [](void* context, int, const std::string_view* fields) {
            auto& texts = *static_cast<std::vector<std::string>*>(context);
            // The array has kVisitedEventTexts entries however short the record is, so the copy
            // may take that many each time.
            texts.assign(fields, fields + kVisitedEventTexts);
            return true;
        };
        ASSERT_EQ(1, ForEachKnownEvent(calendar, visit, &seen));
        std::vector<std::string> want = c.texts;
        // Fills the expected texts up with empty strings, so a field that wrongly received text
        // fails as well.
        want.resize(kVisitedEventTexts);
        EXPECT_EQ(want, seen) << ToUtf8(c.record);
    }
}

TEST(AppendLocalEvents, UnreadableSourcesGiveAnEmptyArray) {
    TempFolder dir;
    CSitewrightExtension calendar;
    calendar.dataSource = CsvLocal;
    calendar.localFilePath = dir.File("missing.csv");
    EXPECT_EQ(kEmptyArray, Events(calendar));
    // Lines that are empty or hold only spaces make no events, so a file of nothing else gives the
    // same array as one that does not exist.
    calendar.localFilePath = dir.Write("empty.csv", "\r\n  \r\n");
    EXPECT_EQ(kEmptyArray, Events(calendar));

    MessageCapture messages;
    calendar.dataSource = AccessLocal;
    calendar.localFilePath = dir.File("missing.mdb");
    calendar.accessTable = u"Events";
    // The Access part runs only where the driver reports no problem. A database that cannot be
    // opened shows one message, and the script still gets its empty array.
    if (PrivateOdbcDriverProblem().empty()) {
        EXPECT_EQ(kEmptyArray, Events(calendar));
        EXPECT_EQ(1u, messages.shown().size());
    }
}

TEST(AppendLocalEvents, AccessRowsSplitAtSemicolonWhateverTheSeparator) {
    REQUIRE_ACCESS_DRIVER();
    CSitewrightExtension calendar;
    calendar.dataSource = AccessLocal;
    calendar.localFilePath = CString::FromUtf8(AccessFixturesDir() + "/events.mdb");
    calendar.accessTable = u"Typed";
    // A comma would matter for a CSV file. Here the rows must still come apart into title, date
    // and time, so the setting has no say.
    calendar.csvSeparator = u",";
    EXPECT_EQ((std::vector<std::string>{
                  "   var events = [", "      {", "         title: 'Typed Meeting',",
                  "         start: '2024-03-12T10:30:00',", "         end: '2024-03-12T12:30:00'",
                  "      },", "      {", "         title: 'Typed All Day',",
                  "         start: '2024-03-15'", "      }", "      ];"}),
              Events(calendar));
}

// A wantFolder of 0 asks for a file and 1 for a folder. An existing path of the other kind gives
// 0, just as a missing one does.
TEST(PathExists, FilesAndFoldersAnswerOnlyTheirOwnQuestion) {
    TempFolder dir;
    const CString file = dir.Write("f.mdb", "x");
    const CString folder = CString::FromUtf8(dir.path().string());
    const CString missing = dir.File("missing");
    struct Case {
        // A reference, so the cases must be built from named strings that outlive the table.
        const CString& path;
        int wantFolder;
        int expected;
    } cases[] = {
        {file, 0, 1},   {file, 1, 0},    {folder, 1, 1},
        {folder, 0, 0}, {missing, 0, 0}, {missing, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, PathExists(c.path, c.wantFolder))
            << c.path.ToUtf8() << " wantFolder " << c.wantFolder;
}

}  // namespace
