#include "output/event_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/text_assertions.h"

namespace {

std::vector<std::string> EventLines(const CString& record, bool last,
                                    std::u16string_view separator = u"|") {
    CString script;
    AppendEventObject(script, record, separator, last);
    EXPECT_EQ(u"\r\n", script.view().substr(script.view().size() - 2)) << "ends with CR LF";
    return CrLfLines(script.view());
}

using Lines = std::vector<std::string>;

TEST(AppendEventObject, WritesTheFieldsThatArePresent) {
    struct Case {
        const char* name;
        const char16_t* record;
        bool last;
        Lines lines;
    };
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
        {"end time without end date",
         u"Late|2024-03-12|||12:00:00",
         true,
         {"      {", "         title: 'Late',", "         start: '2024-03-12',",
          "         end: 'T12:00:00'", "      }"}},
        {"too few fields",
         u"Lunch",
         false,
         {"      {", "         title: 'Lunch',", "         start: ''", "      },"}},
        {"text after a seventh separator is ignored",
         u"A|2024-03-01||||#fff|page.html|extra",
         true,
         {"      {", "         title: 'A',", "         color: '#fff',",
          "         start: '2024-03-01',", "         url: 'page.html'", "      }"}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.lines, EventLines(c.record, c.last)) << c.name;
}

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

TEST(FirstCharacter, IsOneUnitOrASurrogatePair) {
    EXPECT_U16_EQ(u";", CString(FirstCharacter(u";,")));
    EXPECT_U16_EQ(u"\U0001F600", CString(FirstCharacter(u"\U0001F600;")));
    EXPECT_U16_EQ(u"\xD83D", CString(FirstCharacter(u"\xD83D;")));  // a lone high surrogate
    EXPECT_U16_EQ(u"\xDE00", CString(FirstCharacter(u"\xDE00\xD83D")));
    EXPECT_U16_EQ(u"", CString(FirstCharacter(u"")));
}

TEST(AppendEventObject, EscapesFieldsForTheirLiterals) {
    EXPECT_EQ((Lines{"      {", "         title: 'Mom\\'s \\x3C/script>',",
                     "         color: 'red\\'',", "         start: '2024-03-01\\\\'", "      }"}),
              EventLines(u"Mom's </script>|2024-03-01\\||||red'", true));
}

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

}  // namespace
