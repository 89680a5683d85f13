/*
 * Checks the script text made from event records, whose fields are divided by a separator. The
 * first tests pin the exact lines of single objects; the later ones run many generated records
 * through the three writers and compare them. AppendEventObject is the reference for the list
 * written by AppendEventObjects, and that list, converted to UTF-8, is the reference for
 * AppendEventObjectsUtf8. A change to the form of an object therefore has to be made in all three,
 * and in ExpectedObject, which builds the same text in the plainest way.
 */
#include "output/event_script.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "calendar/event_details.h"
#include "output/js_string.h"
#include "tests/support/text_assertions.h"

namespace {

// The page's range of a calendar that opens on 1 March 2027.
const CalendarRange kRange{"2026-03-01", "2030-03-01"};

std::vector<std::string> EventLines(const CString& record, bool last,
                                    std::u16string_view separator = u"|") {
    CString script;
    AppendEventObject(script, record, separator, kRange, last);
    // The ending is checked on the raw text, before it is taken apart into lines.
    EXPECT_EQ(u"\r\n", script.view().substr(script.view().size() - 2)) << "ends with CR LF";
    return CrLfLines(script.view());
}

using Lines = std::vector<std::string>;

// The properties have a fixed order that is not the record's: colour is the sixth field but is
// written before the start. The start is written even when it is empty, while other absent fields
// leave no line.
TEST(AppendEventObject, WritesTheFieldsThatArePresent) {
    struct Case {
        const char* name;
        const char16_t* record;
        bool last;
        Lines lines;
    };
    // A start date lends its day to a lone end time only up to ten characters once any time is cut
    // off. "2024-03-12 10:00" gives 2024-03-12, but "2024-03-12-x" has twelve, so the end stays
    // 'T12:00'. In the details a backslash and n stand for a line break and a backslash before the
    // separator keeps it as text; both are undone before the script's own escapes are applied.
    const Case cases[] = {
        {"timed, with end, last",
         u"Meeting|2024-03-12|10:30:00|2024-03-12|12:30:00|#3788d8",
         true,
         {"      {", "         title: 'Meeting',", "         color: '#3788d8',",
          "         start: '2024-03-12T10:30:00',", "         end: '2024-03-12T12:30:00'",
          "      }"}},
        {"all day, in the middle",
         u"All Day Event|2024-03-01||||#3788d8",
         false,
         {"      {", "         title: 'All Day Event',", "         color: '#3788d8',",
          "         start: '2024-03-01'", "      },"}},
        {"link, no colour",
         u"Click for Google|2024-03-28|||||https://www.google.com/",
         true,
         {"      {", "         title: 'Click for Google',", "         start: '2024-03-28',",
          "         url: 'https://www.google.com/'", "      }"}},
        // FullCalendar drops an end of a time alone ("T12:00:00"): it ends on the start's day.
        {"end time without end date",
         u"Late|2024-03-12|10:00||12:00:00",
         true,
         {"      {", "         title: 'Late',", "         start: '2024-03-12T10:00',",
          "         end: '2024-03-12T12:00:00'", "      }"}},
        {"end time without end date, the start's time in its date",
         u"Late|2024-03-12 10:00|||12:00",
         true,
         {"      {", "         title: 'Late',", "         start: '2024-03-12 10:00',",
          "         end: '2024-03-12T12:00'", "      }"}},
        {"end time without end date, a start too long for a date",
         u"Late|2024-03-12-x|10:00||12:00",
         true,
         {"      {", "         title: 'Late',", "         start: '2024-03-12-xT10:00',",
          "         end: 'T12:00'", "      }"}},
        {"too few fields",
         u"Lunch",
         false,
         {"      {", "         title: 'Lunch',", "         start: ''", "      },"}},
        {"text after a seventh separator is ignored",
         u"A|2024-03-01||||#fff|page.html|extra",
         true,
         {"      {", "         title: 'A',", "         color: '#fff',",
          "         start: '2024-03-01',", "         url: 'page.html'", "      }"}},
        {"the details after the nine fields, unescaped, then escaped for the script",
         u"Match|2024-03-09|15:00|||||||Home game\\nbring 'a' pass|Park \\| Gate 3|Home|cancelled",
         true,
         {"      {", "         title: 'Match',", "         start: '2024-03-09T15:00',",
          "         description: 'Home game\\nbring \\'a\\' pass',",
          "         location: 'Park | Gate 3',", "         category: 'Home',",
          "         status: 'cancelled'", "      }"}},
        {"only the details there are; a status other than cancelled is none",
         u"Derby|2024-03-10||||||||||Away|confirmed",
         true,
         {"      {", "         title: 'Derby',", "         start: '2024-03-10',",
          "         category: 'Away'", "      }"}},
    };
    // Whole lists of lines are compared, so a property too many fails as surely as a missing one
    // or a misplaced comma.
    for (const Case& c : cases) EXPECT_EQ(c.lines, EventLines(c.record, c.last)) << c.name;
}

// The title holds a |, which has to survive as plain text when another separator is in use. The
// emoji is two UTF-16 units, so the writer has to match and skip both; skipping one would leave
// half a character at the front of the next field.
TEST(AppendEventObject, SplitsAtTheSeparatorItIsGiven) {
    struct Case {
        const char16_t* record;
        const char16_t* separator;
    } cases[] = {
        {u"a|b;2024-03-01;09:00:00", u";"},
        {u"a|b\U0001F600"
         u"2024-03-01\U0001F600"
         u"09:00:00",
         u"\U0001F600"},  // a surrogate pair
        {u"a|b\u00a72024-03-01\u00a709:00:00", u"\u00a7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ((Lines{"      {", "         title: 'a|b',",
                         "         start: '2024-03-01T09:00:00'", "      }"}),
                  EventLines(c.record, true, c.separator))
            << ToUtf8(c.separator);
}

// Two units count as one character only when a high surrogate comes first and a low one follows.
// U+1F600 is 0xD83D 0xDE00; 0xD83D before a semicolon, or the two halves in reverse order, give
// one unit. Empty text gives empty text.
TEST(FirstCharacter, IsOneUnitOrASurrogatePair) {
    EXPECT_U16_EQ(u";", CString(FirstCharacter(u";,")));
    EXPECT_U16_EQ(u"\U0001F600", CString(FirstCharacter(u"\U0001F600;")));
    EXPECT_U16_EQ(u"\xD83D", CString(FirstCharacter(u"\xD83D;")));  // a lone high surrogate
    EXPECT_U16_EQ(u"\xDE00", CString(FirstCharacter(u"\xDE00\xD83D")));
    EXPECT_U16_EQ(u"", CString(FirstCharacter(u"")));
}

// A quote would end the literal early and a final backslash would swallow its closing quote. The <
// is written as \x3C because an HTML parser ends a script element at </script> even inside a
// string.
TEST(AppendEventObject, EscapesFieldsForTheirLiterals) {
    EXPECT_EQ((Lines{"      {", "         title: 'Mom\\'s \\x3C/script>',",
                     "         color: 'red\\'',", "         start: '2024-03-01\\\\'", "      }"}),
              EventLines(u"Mom's </script>|2024-03-01\\||||red'", true));
}

// Browsers ignore the case of a scheme, blanks before it and tabs inside it, so comparing the raw
// text with "javascript:" would miss three of these. The link alone is dropped; the event stays
// with its title and start.
TEST(AppendEventObject, LeavesOutLinksThatRunScript) {
    for (const char16_t* url : {u"javascript:alert(1)", u" JavaScript:alert(1)",
                                u"java\tscript:alert(1)", u"vbscript:x", u"data:text/html,x"}) {
        CString record = CString(u"Trap|2024-03-01|||||") + url;
        EXPECT_EQ((Lines{"      {", "         title: 'Trap',", "         start: '2024-03-01'",
                         "      }"}),
                  EventLines(record, true))
            << ToUtf8(url);
    }
}

// The object as the form says, each field escaped on its own.
std::u16string ExpectedObject(const std::u16string (&f)[7], bool last) {
    // Each field is escaped by itself and then joined, with none of the copying in groups that the
    // real writers do.
    auto escaped = [](std::u16string_view value) {
        CString out;
        AppendJsStringContent(out, value);
        return out.str();
    };
    // The T is written only when there is a time, so an empty date with a time gives "T12:00" and
    // a date alone stays bare.
    auto dateTime = [&](const std::u16string& date, const std::u16string& time) {
        return escaped(date) + (time.empty() ? u"" : u"T" + escaped(time));
    };
    // Each part leaves its literal open, and the next part, or the return at the end, closes it.
    // That way the last property gets no comma, whichever it is.
    std::u16string text = u"      {\r\n         title: '" + escaped(f[0]) + u"',\r\n";
    if (!f[5].empty()) text += u"         color: '" + escaped(f[5]) + u"',\r\n";
    text += u"         start: '" + dateTime(f[1], f[2]);
    // An end time alone ends on the start's day, when the start's date part is a date's length.
    std::u16string endDate = f[3];
    // Without a T or blank the whole start date is taken as the day, and an empty one leaves the
    // end date empty.
    if (endDate.empty() && !f[4].empty()) {
        const std::u16string day = f[1].substr(0, f[1].find_first_of(u"T "));
        if (day.size() <= 10) endDate = day;
    }
    // The condition looks at the record's own fields and not at endDate, so an end time is written
    // even when no day could be found for it.
    if (!f[3].empty() || !f[4].empty()) text += u"',\r\n         end: '" + dateTime(endDate, f[4]);
    if (!f[6].empty()) text += u"',\r\n         url: '" + escaped(f[6]);
    return text + (last ? u"'\r\n      }\r\n" : u"'\r\n      },\r\n");
}

// Every field of every length up to 26, plain or with a unit to escape at any place, in the
// middle of a record and at its end (short fields are copied in groups of eight read from the
// record around them); one by one and as a list.
TEST(AppendEventObject, FieldsOfEveryLengthAndPlace) {
    const std::u16string letters = u"abcdefghijklmnopqrstuvwxyz";
    // The loops make 378 pairs of length and quote place for each of seven fields, in two kinds of
    // record: 5292 records in all.
    for (size_t which = 0; which < 7; ++which) {
        for (size_t size = 0; size <= letters.size(); ++size) {
            for (size_t quote = 0; quote <= size; ++quote) {  // quote == size: no quote
                // The seven defaults differ from one another, so a field that ends up in the wrong
                // property shows.
                std::u16string f[7] = {u"T", u"D", u"t", u"E", u"e", u"#c", u"u"};
                f[which] = letters.substr(0, size);
                if (quote < size) f[which][quote] = u'\'';
                // In the second round the record stops right after the field under test, so a read
                // past its end would leave the record.
                for (bool endsAtField : {false, true}) {
                    std::u16string record;
                    const size_t fields = endsAtField ? which + 1 : 7;
                    for (size_t i = 0; i < fields; ++i) record += (i ? u"|" : u"") + f[i];
                    // This holds what the record really contains: the fields it stops short of are
                    // empty here, though f still has their defaults.
                    std::u16string g[7];
                    for (size_t i = 0; i < fields; ++i) g[i] = f[i];
                    CString one;
                    AppendEventObject(one, CString(record), u"|", kRange, true);
                    // An assertion ends the test at the first mismatch, where an expectation could
                    // report thousands.
                    ASSERT_EQ(Visible(ExpectedObject(g, true)), Visible(one.view()))
                        << Visible(record);

                    // The same record stands twice so that it is written both with a comma after
                    // it and as the last object.
                    const std::u16string_view list[] = {record, record};
                    CString both;
                    AppendEventObjects(both, list, u"|", kRange);
                    ASSERT_EQ(Visible(ExpectedObject(g, false) + ExpectedObject(g, true)),
                              Visible(both.view()))
                        << Visible(record);
                    std::string utf8;
                    // The expected bytes come from the UTF-16 list, which was checked against the
                    // plain form just above.
                    AppendEventObjectsUtf8(utf8, list, u"|", kRange);
                    ASSERT_EQ(both.ToUtf8(), utf8) << Visible(record);
                }
            }
        }
    }
}

// Details that need escapes, before a rule's properties: the list is the objects one by one.
TEST(AppendEventObjects, DetailsTakeTheRoomTheirEscapesNeed) {
    std::vector<std::u16string> records;
    for (int i = 0; i < 200; ++i) {
        std::u16string record = u"T|2027-03-02|18:00||||||" +
                                std::u16string(i % 4 == 0 ? u"FREQ=WEEKLY;COUNT=2" : u"") + u"|";
        // Escaping makes these units longer: a line feed becomes two characters and < becomes the
        // four of \x3C. The counts repeat after 40, 9 and 5 records, so long and short details
        // meet in changing combinations.
        AppendEventDetails(record, {std::u16string(static_cast<size_t>(i % 40), u'\n'),
                                    std::u16string(static_cast<size_t>(i % 9), u'<'),
                                    std::u16string(static_cast<size_t>(i % 5), u'\u2028') +
                                        (i % 2 ? u"Caf\u00E9 \U0001F389" : u""),
                                    i % 3 ? u"" : u"cancelled"});
        records.push_back(record);
    }
    // The views are taken after the last push_back, because growing the vector could move the
    // strings they point to.
    std::vector<std::u16string_view> views(records.begin(), records.end());
    CString one;
    // Written singly, an object cannot know its place in the list, so the caller says which one is
    // last; the list writer has to work that out itself.
    for (size_t i = 0; i < records.size(); ++i)
        AppendEventObject(one, CString(records[i]), u"|", kRange, i + 1 == records.size());
    CString list;
    AppendEventObjects(list, views, u"|", kRange);
    EXPECT_TRUE(one == list);
    std::string utf8;
    AppendEventObjectsUtf8(utf8, views, u"|", kRange);
    EXPECT_EQ(list.ToUtf8(), utf8);
}

// A list whose fields need escapes takes more room than it first reserves: the script grows
// as it must, and the text is that of the objects one by one.
TEST(AppendEventObjects, AListThatOutgrowsItsRoomIsTheObjectsOneByOne) {
    std::vector<std::u16string> records;
    // The title, start time and link grow by different amounts, so room can run out in different
    // fields and at different places in them.
    for (int i = 0; i < 300; ++i)
        records.push_back(std::u16string(static_cast<size_t>(i % 50), u'<') + u"|2024-03-01|" +
                          std::u16string(static_cast<size_t>(i % 7), u'\n') + u"||||x" +
                          std::u16string(static_cast<size_t>(i % 3), u'\u2028'));
    std::vector<std::u16string_view> views(records.begin(), records.end());
    // The text already in the string has to be kept when the script grows, and the objects have to
    // follow it.
    CString one(u"before\r\n");
    for (size_t i = 0; i < records.size(); ++i)
        AppendEventObject(one, CString(records[i]), u"|", kRange, i + 1 == records.size());
    CString list(u"before\r\n");
    AppendEventObjects(list, views, u"|", kRange, 100);
    EXPECT_TRUE(one == list);
    // This makes sure that the list is as long as the test needs. The titles alone hold 7350 <
    // signs, which take 29400 characters once escaped, so the total passes 30000.
    EXPECT_GT(list.GetLength(), 4 * 300 * 25);  // well over the plain estimate
    std::string utf8 = "before\r\n";
    AppendEventObjectsUtf8(utf8, views, u"|", kRange);
    EXPECT_EQ(list.ToUtf8(), utf8);
}

// The UTF-8 objects are the bytes of the UTF-16 ones: a character beyond ASCII, a pair, a lone
// half of one, a unit to escape, at every place of fields of every length up to 26, in the
// middle of a record and at its end.
TEST(AppendEventObjectsUtf8, AreTheBytesOfTheObjects) {
    const std::u16string odd[] = {u"\u00E9", u"\u20AC", u"\U0001F389", std::u16string(1, char16_t(0xD800)),
                                  std::u16string(1, char16_t(0xDC00)), u"\u2028", u"'", u"\x7F",
                                  u"\x01"};
    const std::u16string letters = u"abcdefghijklmnopqrstuvwxyz";
    for (const std::u16string& unit : odd) {
        // These are the title, the start date, the colour and the link.
        for (size_t which : {0, 1, 5, 6}) {
            // The length starts at 1 because the odd unit takes the place of a letter.
            for (size_t size = 1; size <= letters.size(); ++size) {
                for (size_t place = 0; place < size; ++place) {
                    std::u16string f[7] = {u"T", u"2024-03-01", u"10:00", u"", u"", u"#c", u"u"};
                    // place + 1 is at most 26, the length of letters, where substr returns an
                    // empty string and does not throw.
                    f[which] = letters.substr(0, place) + unit + letters.substr(place + 1, size);
                    for (bool endsAtField : {false, true}) {
                        std::u16string record;
                        const size_t fields = endsAtField ? which + 1 : 7;
                        for (size_t i = 0; i < fields; ++i) record += (i ? u"|" : u"") + f[i];
                        // The second record keeps the first from being the last object, so text
                        // follows the odd field even when its record ends there.
                        const std::u16string_view list[] = {record, u"x|2024-03-02"};
                        CString text;
                        AppendEventObjects(text, list, u"|", kRange);
                        std::string utf8;
                        AppendEventObjectsUtf8(utf8, list, u"|", kRange);
                        // A lone surrogate has no UTF-8 form of its own. The test fixes no bytes
                        // for it; it asks that both ways of writing treat it alike.
                        ASSERT_EQ(text.ToUtf8(), utf8) << Visible(record);
                    }
                }
            }
        }
    }
}

}  // namespace

namespace {

// A repeating event's object is longer than its record (the rule with its start, each
// exception date with the start's time): a list of them is still the objects one by one, and
// only the rules that read make objects that repeat.
TEST(AppendEventObjects, RepeatingEventsTakeTheRoomTheirRulesNeed) {
    std::vector<std::u16string> records;
    for (int i = 0; i < 200; ++i) {
        std::u16string exdates;
        // The dates run from 10 to 19 March 2027. The longest list has eleven, so its last one is
        // 2027-03-10 again: a repeated exception date has to come out the same from all three
        // writers.
        for (int d = 0; d < i % 12; ++d) exdates += (d ? u"," : u"") + std::u16string(u"2027-03-1") + char16_t(u'0' + d % 10);
        records.push_back(u"Club|2027-03-02|18:00|2027-03-02|19:30|||" +
                          std::u16string(i % 5 == 4 ? u"FREQ=SOMETIMES" : u"weekly on tu,th") +
                          u"|" + exdates);
    }
    std::vector<std::u16string_view> views(records.begin(), records.end());
    CString one;
    for (size_t i = 0; i < records.size(); ++i)
        AppendEventObject(one, CString(records[i]), u"|", kRange, i + 1 == records.size());
    CString list;
    // The return value says whether any object in the list repeats. The rules that cannot be read
    // do not turn it to false, since others in the list can.
    EXPECT_TRUE(AppendEventObjects(list, views, u"|", kRange));
    EXPECT_TRUE(one == list);
    std::string utf8;
    EXPECT_TRUE(AppendEventObjectsUtf8(utf8, views, u"|", kRange));
    EXPECT_EQ(list.ToUtf8(), utf8);
    const std::u16string text(list.view());
    size_t rules = 0;
    // The first search asks for the full rule, which pins how "weekly on tu,th" is written along
    // with its start. The later ones count the property name alone, each starting one unit further
    // on so that it does not find the same place again.
    for (size_t at = text.find(u"rrule: 'DTSTART:20270302T180000\\nRRULE:FREQ=WEEKLY;BYDAY=TU,TH'");
         at != std::u16string::npos; at = text.find(u"rrule:", at + 1))
        ++rules;
    // Of the 200 records, the 40 whose number leaves 4 when divided by 5 have the unreadable rule.
    EXPECT_EQ(160u, rules) << "the bad rule of every fifth event is left out";
    EXPECT_NE(std::u16string::npos, text.find(u"duration: '01:30'"));
    // An exception date takes the start's time, 18:00. It is written whether or not the rule falls
    // on it: 10 March 2027 is a Wednesday, and the rule names Tuesday and Thursday.
    EXPECT_NE(std::u16string::npos, text.find(u"exdate: ['2027-03-10T18:00:00', '2027-03-11T18:00:00'"));

    const std::u16string_view plain[] = {u"Once|2027-03-02"};
    CString none;
    // A list without rules is still written, but both list writers have to return false for it.
    EXPECT_FALSE(AppendEventObjects(none, plain, u"|", kRange));
    std::string noneUtf8;
    EXPECT_FALSE(AppendEventObjectsUtf8(noneUtf8, plain, u"|", kRange));
}

}  // namespace
