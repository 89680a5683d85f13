/*
 * Checks the page-header script that CSitewrightExtension builds, mostly by comparing lines and in
 * two tests by running it in Node. The fixture sets today's date before it creates the calendar,
 * so the sample events and the initial date come out the same whenever the tests run. A test
 * changes settings first and then calls GetHeaderHtml, with kDefaultScript as the reference for
 * what an unchanged calendar writes. The Node tests cut the body out of the script element, put
 * stub page and calendar objects in front of it, and print what those stubs received.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calendar/event_details.h"
#include "core/extension.h"
#include "tests/support/fixed_date.h"
#include "tests/support/node_script.h"
#include "tests/support/required_tool.h"
#include "tests/support/text_assertions.h"

namespace {

using Lines = std::vector<std::string>;

// gtest builds a new fixture for each test, so a setting changed in one test does not reach the
// next.
class HeaderScript : public testing::Test {
protected:
    // The view points into a temporary string. That string lives until the end of the full
    // expression, by which time CrLfLines has returned its own copies. Change the settings before
    // the call, since the lines show the calendar as it was then.
    Lines ScriptLines() { return CrLfLines(calendar.GetHeaderHtml().view()); }

    // Index of the first line equal to text, or -1.
    int IndexOf(const Lines& lines, const std::string& text) {
        auto it = std::find(lines.begin(), lines.end(), text);
        // Callers check for -1 before they index, because lines[-1] would be converted to a huge
        // unsigned index.
        return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
    }

    FixedToday today;  // 5 March 2024, before the calendar reads it
    // Members are constructed in the order of declaration, so this one must stay below today. With
    // the two swapped, the sample events would follow the real date.
    CSitewrightExtension calendar;
};

// The lines stand without their CR LF. Two adjacent literals with no comma between them, as in the
// buttonText entry, are one line. The list holds twelve events, a number the Node test below
// relies on, and other tests look lines up by their exact text, indentation included.
const Lines kDefaultScript = {
    "<script type=\"text/javascript\" src=\"fullcalendar.min.js\"></script>",
    "<SCRIPT type=\"text/javascript\">",
    "   document.addEventListener('DOMContentLoaded', function()",
    "   {",
    "      var events = [",
    "      {",
    "         title: 'All Day Event',",
    "         color: '#3788d8',",
    "         start: '2024-03-01'",
    "      },",
    "      {",
    "         title: 'Long Event',",
    "         color: '#3788d8',",
    "         start: '2024-03-07',",
    "         end: '2024-03-10'",
    "      },",
    "      {",
    "         title: 'Repeating Event',",
    "         color: '#3788d8',",
    "         start: '2024-03-09T16:00:00'",
    "      },",
    "      {",
    "         title: 'Repeating Event',",
    "         color: '#3788d8',",
    "         start: '2024-03-16T16:00:00'",
    "      },",
    "      {",
    "         title: 'Conference',",
    "         color: '#3788d8',",
    "         start: '2024-03-11',",
    "         end: '2024-03-13'",
    "      },",
    "      {",
    "         title: 'Meeting',",
    "         color: '#3788d8',",
    "         start: '2024-03-12T10:30:00',",
    "         end: '2024-03-12T12:30:00'",
    "      },",
    "      {",
    "         title: 'Lunch',",
    "         color: '#3788d8',",
    "         start: '2024-03-12T12:00:00'",
    "      },",
    "      {",
    "         title: 'Meeting',",
    "         color: '#3788d8',",
    "         start: '2024-03-12T14:30:00'",
    "      },",
    "      {",
    "         title: 'Happy Hour',",
    "         color: '#3788d8',",
    "         start: '2024-03-12T17:30:00'",
    "      },",
    "      {",
    "         title: 'Dinner',",
    "         color: '#3788d8',",
    "         start: '2024-03-12T20:00:00'",
    "      },",
    "      {",
    "         title: 'Birthday Party',",
    "         color: '#3788d8',",
    "         start: '2024-03-13T07:00:00'",
    "      },",
    "      {",
    "         title: 'Click for Google',",
    "         color: '#3788d8',",
    "         start: '2024-03-28',",
    "         url: 'https://www.google.com/'",
    "      }",
    "      ];",
    "      var calendarEl = document.getElementById('$ID$');",
    "      var calendar = new FullCalendar.Calendar(calendarEl,",
    "      {",
    "         firstDay: 0,",
    "         buttonText: { today: 'today', month: 'month', week: 'week', day: 'day', list: "
    "'list'},",
    "         headerToolbar: ",
    "         {",
    "            left: 'prevYear,prev,next,nextYear today',",
    "            center: 'title',",
    "            right: 'dayGridMonth,dayGridWeek,dayGridDay'",
    "         },",
    "         initialDate: '2024-03-12',",
    "         navLinks: true,",
    "         editable: false,",
    "         dayMaxEvents: true,",
    "         events: events",
    "      });",
    "      calendar.render();",
    "   });",
    "</SCRIPT>",
};

TEST_F(HeaderScript, DefaultsGiveTheStandardScript) {
    // Kept in a variable because the begin and end iterators below must come from one string; two
    // calls would give iterators into two different ones.
    CString script = calendar.GetHeaderHtml();
    EXPECT_EQ(kDefaultScript, CrLfLines(script.view()));
    // Every line, the last included, ends with CR LF and no bare LF hides inside one.
    EXPECT_EQ(kDefaultScript.size(),
              static_cast<size_t>(std::count(script.view().begin(), script.view().end(), u'\n')));
    // Comparing lines and counting LF would not by themselves show that the final line break is a
    // full CR LF, so the last two units are checked as well.
    EXPECT_EQ(u"\r\n", script.view().substr(script.view().size() - 2));
}

// Each case edits a copy of the default script and compares the whole result, so a setting that
// also disturbed some other line would fail.
TEST_F(HeaderScript, SettingsChangeTheirLines) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; they reach the
        // calendar through the parameter.
        void (*change)(CSitewrightExtension&);
        // Holds one line at most: only the first entry is looked up and erased. An empty list
        // means the case purely adds lines.
        Lines removed;
        Lines added;  // each placed where the removed line stood, or after `after`
        // Read only when removed is empty, and then it must be the exact text of a line in
        // kDefaultScript. Other cases leave it null.
        const char* after;
    };
    const Case cases[] = {
        {"week starts on Monday",
         [](CSitewrightExtension& c) { c.weekStart = 1; },
         {"         firstDay: 0,"},
         {"         firstDay: 1,"},
         nullptr},
        {"any non-zero week start",
         [](CSitewrightExtension& c) { c.weekStart = -3; },
         {"         firstDay: 0,"},
         {"         firstDay: 1,"},
         nullptr},
        {"no initial date",
         [](CSitewrightExtension& c) { c.initialDate.Empty(); },
         {"         initialDate: '2024-03-12',"},
         {},
         nullptr},
        // An empty caption is left out, so FullCalendar shows its language's own word.
        {"one caption empty",
         [](CSitewrightExtension& c) { c.buttonTextToday.Empty(); },
         {"         buttonText: { today: 'today', month: 'month', week: 'week', day: 'day', list: "
          "'list'},"},
         {"         buttonText: { month: 'month', week: 'week', day: 'day', list: 'list'},"},
         nullptr},
        {"captions empty but the last",
         [](CSitewrightExtension& c) {
             // With four captions gone the entry must start directly at "list", with no comma left
             // over from the ones before it.
             for (CString* caption : {&c.buttonTextToday, &c.buttonTextMonth, &c.buttonTextWeek,
                                      &c.buttonTextDay})
                 caption->Empty();
         },
         {"         buttonText: { today: 'today', month: 'month', week: 'week', day: 'day', list: "
          "'list'},"},
         {"         buttonText: { list: 'list'},"},
         nullptr},
        {"every caption empty",
         [](CSitewrightExtension& c) {
             // With no caption left the whole buttonText line goes, rather than staying behind as
             // an empty object.
             for (CString* caption : {&c.buttonTextToday, &c.buttonTextMonth, &c.buttonTextWeek,
                                      &c.buttonTextDay, &c.buttonTextList})
                 caption->Empty();
         },
         {"         buttonText: { today: 'today', month: 'month', week: 'week', day: 'day', list: "
          "'list'},"},
         {},
         nullptr},
        {"natural height",
         [](CSitewrightExtension& c) { c.naturalHeight = 1; },
         {},
         {"         contentHeight: 'auto',"},
         "         dayMaxEvents: true,"},
    };
    for (const Case& c : cases) {
        // A new calendar for each case keeps the changes from adding up. It still gets the fixed
        // date, because the fixture's today is alive during the test.
        CSitewrightExtension changed;
        c.change(changed);
        Lines expected = kDefaultScript;
        if (!c.removed.empty()) {
            auto at = std::find(expected.begin(), expected.end(), c.removed[0]);
            // Stops before erase is given the end iterator, which would be undefined behaviour. It
            // fails when a case names a line that the default script no longer has.
            ASSERT_NE(expected.end(), at) << c.name;
            // erase returns the position after the removed line, so the insert below fills the
            // same place. For the week start, "firstDay: 0," goes and "firstDay: 1," takes its
            // index; with nothing to add, the line simply disappears.
            at = expected.erase(at);
            expected.insert(at, c.added.begin(), c.added.end());
        } else {
            auto at = std::find(expected.begin(), expected.end(), c.after);
            // insert places lines before its position, hence the + 1 to put them after the line
            // that was found.
            expected.insert(at + 1, c.added.begin(), c.added.end());
        }
        EXPECT_EQ(expected, CrLfLines(changed.GetHeaderHtml().view())) << c.name;
    }
}

// The default script has neither a locales file nor a locale option. "EN" shows that the code is
// written in the case it was typed, and that it too counts as another language than the default.
TEST_F(HeaderScript, OtherLanguagesLoadTheLocales) {
    for (const char16_t* language : {u"de", u"EN", u"en-gb"}) {
        calendar.language = language;
        Lines lines = ScriptLines();
        std::string code = ToUtf8(language);
        // lines[1] is read next, so a shorter script has to stop the test here.
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ("<script type=\"text/javascript\" src=\"fullcalendar-locales.min.js\"></script>",
                  lines[1])
            << code;
        int firstDay = IndexOf(lines, "         firstDay: 0,");
        ASSERT_GE(firstDay, 0);
        // The locale option belongs directly below firstDay, which is why the index found above is
        // used with + 1.
        EXPECT_EQ("         locale: '" + code + "',", lines[firstDay + 1]) << code;
    }
}

TEST_F(HeaderScript, ScriptsComeFromThePublishSubFolder) {
    // A language other than the default brings in the second script file, so both paths can be
    // checked for the folder.
    calendar.language = u"de";
    CStringArray folders;
    folders.Add(u"css|styles");
    // The expected paths show the rule: the entry before the bar is matched although it is in
    // capitals, the part after it becomes the folder in lower case, and the css entry ahead of it
    // is passed over.
    folders.Add(u"JS|Scripts");
    calendar.SetPublishFolders(folders);
    Lines lines = ScriptLines();
    EXPECT_EQ("<script type=\"text/javascript\" src=\"scripts/fullcalendar.min.js\"></script>",
              lines[0]);
    EXPECT_EQ(
        "<script type=\"text/javascript\" src=\"scripts/fullcalendar-locales.min.js\"></script>",
        lines[1]);
}

TEST_F(HeaderScript, EmptyEventListGivesAnEmptyArray) {
    calendar.events.RemoveAll();
    Lines lines = ScriptLines();
    int open = IndexOf(lines, "      var events = [");
    ASSERT_GE(open, 0);
    // The closing bracket follows the opening one at once, so the variable still exists for
    // "events: events" further down.
    EXPECT_EQ("      ];", lines[open + 1]);
}

TEST_F(HeaderScript, UnknownSourceWritesNoEvents) {
    calendar.dataSource = 9;
    Lines lines = ScriptLines();
    EXPECT_EQ("   {", lines[3]);
    EXPECT_EQ("      var calendarEl = document.getElementById('$ID$');", lines[4]);
}

// The options are written as typed and end their own line, so a closing "//" comment
// cannot swallow the "});" after them; one that ends its line already gets no second one.
TEST_F(HeaderScript, ExtraOptionsFollowTheEventsVerbatimOnTheirOwnLines) {
    // CR LF, LF, CR and U+2028 all end a line in JavaScript, so options that end in one of them
    // get nothing added. Options of spaces alone are not treated as empty: they are written and
    // given a CR LF.
    struct Case {
        const char16_t* options;
        const char16_t* written;  // between "events: events," and "      });"
    } cases[] = {
        {u"slotMinTime: '08:00:00'", u"slotMinTime: '08:00:00'\r\n"},
        {u"slotMinTime: '08:00:00' // from eight", u"slotMinTime: '08:00:00' // from eight\r\n"},
        {u"a: 1,\r\nb: 2\r\n", u"a: 1,\r\nb: 2\r\n"},
        {u"a: 1 // x\n", u"a: 1 // x\n"},
        {u"a: 1 // x\r", u"a: 1 // x\r"},
        {u"a: 1 // x\u2028", u"a: 1 // x\u2028"},
        {u"   ", u"   \r\n"},
    };
    for (const Case& c : cases) {
        calendar.extraOptions = c.options;
        // The search text runs from the events line to the render call, so nothing may slip in
        // between. The comma after "events: events" is part of it; the default script has none
        // there.
        const std::u16string expected = u"         events: events,\r\n" +
                                        std::u16string(c.written) +
                                        u"      });\r\n      calendar.render();\r\n";
        EXPECT_NE(std::u16string::npos, calendar.GetHeaderHtml().str().find(expected))
            << ToUtf8(c.options);
    }
}

TEST_F(HeaderScript, ATrailingCommentInTheOptionsStillBuildsTheCalendar) {
    REQUIRE_TOOL(NodeAvailable(), "node");
    // If the "});" ended up on the same line as this comment, the script would no longer parse and
    // Node would report an error.
    calendar.extraOptions = u"slotMinTime: '08:00:00' // the day starts at eight";
    std::string script = calendar.GetHeaderHtml().ToUtf8();
    size_t open = script.find("<SCRIPT type=\"text/javascript\">\r\n");
    size_t close = script.rfind("</SCRIPT>");
    ASSERT_NE(std::string::npos, open);
    // The stub document calls the listener at once, and the stub calendar prints from render, so
    // output proves that the script ran to its last call.
    std::string program =
        "var document = { addEventListener: (name, f) => f(), getElementById: id => id };\n"
        "var FullCalendar = { Calendar: function(el, o) { this.render = () => "
        "console.log(o.slotMinTime, o.events.length); } };\n" +
        script.substr(open + 33, close - open - 33);
    std::string error;
    auto output = RunNode(program, &error);
    ASSERT_TRUE(output) << error;
    // console.log puts a space between its values and a line feed at the end; 12 is the number of
    // events in the default list.
    EXPECT_EQ("08:00:00 12\n", *output);
}

// The argument leaves no trace in the markup. The $ID$ placeholder is the same one the script
// passes to getElementById, so both must keep the same spelling.
TEST_F(HeaderScript, MarkupIsOneEmptyElement) {
    for (const char16_t* argument : {u"", u"anything", u"<p>"})
        EXPECT_U16_EQ(u"<div id=\"$ID$\"></div>", calendar.GetHtml(argument));
}

// The whole script, run against stand-ins for the page and the calendar library: hostile
// settings and event fields must reach the calendar exactly as typed.
TEST_F(HeaderScript, HostileValuesReachTheCalendarAsTyped) {
    REQUIRE_TOOL(NodeAvailable(), "node");
    // Holds what could end a string literal, a line or the script element too early: both quotes,
    // a backslash, a closing tag, a comment opening, CR LF and U+2028. It has no "|" or "=", so
    // the record and the category colour below still split where intended.
    const std::u16string hostile = u"Mom's \"day\" </script><b>x\\ <!-- \r\n\u2028";
    calendar.events.RemoveAll();
    std::u16string record = u"" + hostile + u"|2024-03-05||||" + hostile +
                            u"|https://example.com/?q=" + hostile + u"||";
    AppendEventDetails(record, {hostile, hostile, hostile, u"cancelled"});
    calendar.events.Add(CString(record));
    calendar.categoryColors = CString(hostile + u"=#123456");
    // The scheme is in mixed case on purpose. The event itself must stay, with its title, but lose
    // its url property, which the printed "false" shows.
    calendar.events.Add(u"Trap|2024-03-06||||#fff|JavaScript:alert(1)");
    for (CString* setting :
         {&calendar.buttonTextToday, &calendar.buttonTextMonth, &calendar.buttonTextWeek,
          &calendar.buttonTextDay, &calendar.buttonTextList, &calendar.navigation, &calendar.views,
          &calendar.initialDate, &calendar.language})
        *setting = hostile;

    std::string script = calendar.GetHeaderHtml().ToUtf8();
    size_t open = script.find("<SCRIPT type=\"text/javascript\">\r\n");
    size_t close = script.rfind("</SCRIPT>");
    ASSERT_NE(std::string::npos, open);
    // 33 is the length of the opening tag, 31 characters, plus its CR LF.
    std::string body = script.substr(open + 33, close - open - 33);
    // An HTML parser looks for the closing tag without regard to JavaScript strings, so even a
    // quoted one would cut the script short.
    EXPECT_EQ(std::string::npos, body.find("</")) << "the script element ends early";
    EXPECT_EQ(std::string::npos, body.find("<!--"));

    // The stubs keep the objects they are given in options and details. The listener runs while
    // the body is being evaluated, so the print statements after the body find both filled.
    std::string program =
        "var options;\n"
        "var document = { addEventListener: (name, f) => f(), getElementById: id => id };\n"
        "var FullCalendar = { Calendar: function(el, o) { options = o; this.render = () => {}; } "
        "};\n"
        "var details;\n"
        "var DayloomDetails = function(c) { details = c; return { attach() {} }; };\n" +
        body +
        "var e = options.events;\n"
        "console.log(e.length, 'url' in e[1], e[1].title, e[0].status, e[1].status);\n" +
        PrintUnits("e[0].title") + PrintUnits("e[0].color") + PrintUnits("e[0].url") +
        PrintUnits("e[0].description") + PrintUnits("e[0].location") +
        PrintUnits("e[0].category") + PrintUnits("details.language") +
        PrintUnits("details.colors[0][0]") +
        PrintUnits("options.buttonText.today") + PrintUnits("options.buttonText.list") +
        PrintUnits("options.headerToolbar.left") + PrintUnits("options.headerToolbar.right") +
        PrintUnits("options.initialDate") + PrintUnits("options.locale");
    std::string error;
    auto output = RunNode(program, &error);
    ASSERT_TRUE(output) << error << "\n" << body;
    std::string units = UnitList(hostile);
    // A line break of a detail reads back as LF: the record keeps no CR in a detail.
    std::u16string detail = hostile;
    detail.replace(detail.find(u"\r\n"), 2, u"\n");
    // One line per print statement and in the same order: the summary, then title and color, then
    // the url.
    std::string expected = "2 false Trap cancelled undefined\n" + units + "\n" + units + "\n" +
                           UnitList(u"https://example.com/?q=" + hostile) + "\n";
    // The description, the location and the category, which come from the details.
    for (int i = 0; i < 3; ++i) expected += UnitList(detail) + "\n";
    // The language and the category name handed to the details object.
    for (int i = 0; i < 2; ++i) expected += units + "\n";
    // Two captions, the two toolbar sides, the initial date and the locale.
    for (int i = 0; i < 6; ++i) expected += units + "\n";
    EXPECT_EQ(expected, *output);
}

}  // namespace
