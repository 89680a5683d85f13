/*
 * Compares the generated stylesheet, line by line, with a reference list kept here. A test changes
 * settings on the fixture's calendar and then calls CssLines, which generates the CSS at that
 * moment, so settings must come first. CssLines checks and removes the narrow-screen rule that
 * ends the sheet, leaving the tests with just the rules that settings can alter. Some tests edit a
 * copy of the reference list and compare whole sheets; others look up single lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/extension.h"
#include "tests/support/fixed_date.h"
#include "tests/support/text_assertions.h"

namespace {

using Lines = std::vector<std::string>;

// The tests compare whole vectors, so a moved line fails just as a changed one does. The text
// #$ID$ stands in the output of GetCSS as it is here.
const Lines kDefaultStylesheet = {
    "#$ID$",
    "{",
    "   --fc-border-color: #DDDDDD;",
    "   --fc-button-text-color: #FFFFFF;",
    "   --fc-button-bg-color: #2C3E50;",
    "   --fc-button-border-color: #2C3E50;",
    "   --fc-button-hover-bg-color: #1E2B37;",
    "   --fc-button-hover-border-color: #1E2B37;",
    "   --fc-button-active-bg-color: #1E2B37;",
    "   --fc-button-active-border-color: #1E2B37;",
    "   --fc-event-bg-color: #3788D8;",
    "   --fc-event-border-color: #3788D8;",
    "   --fc-event-text-color: #FFFFFF;",
    "   --fc-page-bg-color: #FFFFFF;",
    "   --fc-today-bg-color: rgba(255,220,40,0.15);",
    "   background-color: #FFFFFF;",
    "   color: #000000;",
    "   font-family: 'Arial';",
    "   font-size: 13px;",
    "   vertical-align: top;",
    "   width: 100%;",
    "}",
    "#$ID$.fc .fc-toolbar-title",
    "{",
    "   color: #363636;",
    "   font-style: normal;",
    "   font-size: 21px;",
    "   font-weight: bold;",
    "}",
};

// Appended after every other rule, whatever the settings, so theirs keep their bytes; what it
// does at 360 px is checked in the browser (tests/browser/accessibility.test.mjs).
const Lines kNarrowScreenRule = {
    "@media (max-width: 640px)",
    "{",
    "   #$ID$.fc .fc-toolbar",
    "   {",
    "      flex-wrap: wrap;",
    "      justify-content: center;",
    "      gap: 0.5em;",
    "   }",
    "   #$ID$.fc .fc-toolbar-chunk",
    "   {",
    "      display: flex;",
    "      flex-wrap: wrap;",
    "      justify-content: center;",
    "      gap: 0.5em;",
    "   }",
    "   #$ID$.fc .fc-col-header-cell-cushion",
    "   {",
    "      padding: 2px 1px;",
    "      font-size: 0.85em;",
    "      overflow-wrap: anywhere;",
    "   }",
    "}",
};

class Stylesheet : public testing::Test {
protected:
    // The rules before the narrow-screen rule, which must end the stylesheet.
    Lines CssLines() {
        // Generated afresh on each call, so a test can change a setting in a loop and call again.
        CString css = calendar.GetCSS();
        EXPECT_TRUE(css.view().ends_with(u"\r\n"));
        Lines lines = CrLfLines(css.view());
        // Without this exit, stepping back from end() by the rule's length would go before
        // begin(), which is undefined. ADD_FAILURE is used because the ASSERT macros need a
        // function that returns void.
        if (lines.size() < kNarrowScreenRule.size()) {
            ADD_FAILURE() << "no narrow-screen rule";
            return lines;
        }
        const auto tail = lines.end() - static_cast<std::ptrdiff_t>(kNarrowScreenRule.size());
        EXPECT_EQ(kNarrowScreenRule, Lines(tail, lines.end()));
        // The comparison above has to come first, since erase ends the validity of tail.
        lines.erase(tail, lines.end());
        return lines;
    }

    // Declared before calendar, so the date is fixed when the calendar is constructed and stays so
    // until it is destroyed.
    FixedToday today;
    CSitewrightExtension calendar;
};

TEST_F(Stylesheet, DefaultsGiveTheStandardRules) { EXPECT_EQ(kDefaultStylesheet, CssLines()); }

TEST_F(Stylesheet, SquareButtonsAddTheirRuleAtTheEnd) {
    calendar.roundedButtons = 0;
    Lines expected = kDefaultStylesheet;
    for (const char* line : {"#$ID$.fc .fc-button", "{", "   border-radius: 0;", "}"})
        expected.push_back(line);
    EXPECT_EQ(expected, CssLines());
}

TEST_F(Stylesheet, ClippingGoesBeforeTheAlignment) {
    calendar.clipOverflow = 1;
    Lines expected = kDefaultStylesheet;
    // insert puts the new line in front of the one found, and so directly after the
    // width-independent font-size line.
    expected.insert(std::find(expected.begin(), expected.end(), "   vertical-align: top;"),
                    "   overflow: hidden;");
    EXPECT_EQ(expected, CssLines());
}

TEST_F(Stylesheet, ColoursAndSizesComeFromTheirSettings) {
    // Colours hold red in the lowest byte and blue in the third, the reverse of CSS hex order. So
    // 0x010203 is written as #030201, and 0xFF0000 as #0000FF, pure blue.
    calendar.borderColor = 0x010203;
    calendar.buttonBackgroundColor = 0xFF0000;
    calendar.todayBackgroundColor = 0x00FF00;
    calendar.fontFamily = u"Times New Roman";
    // The size is scaled by 4/3 and shown with one decimal: 7 × 4/3 = 9.33, written as 9.3px.
    calendar.fontSize = 7;
    calendar.titleFontSize = 200;
    Lines lines = CssLines();
    auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has("   --fc-border-color: #030201;"));
    EXPECT_TRUE(has("   --fc-button-bg-color: #0000FF;"));
    // No border colour was set for the buttons; their border follows the background colour.
    EXPECT_TRUE(has("   --fc-button-border-color: #0000FF;"));
    EXPECT_TRUE(has("   --fc-today-bg-color: rgba(0,255,0,0.15);"));
    EXPECT_TRUE(has("   font-family: 'Times New Roman';"));
    EXPECT_TRUE(has("   font-size: 9.3px;"));
    EXPECT_TRUE(has("   font-size: 12px;")) << "title sizes above the table read 12";
}

TEST_F(Stylesheet, FontFamilyStaysOneCssStringInsideTheStyleElement) {
    struct Case {
        std::u16string family;
        const char* line;
    };
    // Quotes and backslashes get a backslash, while < and line breaks become hex escapes. The
    // space after \3C ends the escape: in "<b" the b is itself a hex digit and would otherwise be
    // read as part of the number. Escaping < keeps </style> from closing the element that holds
    // the sheet.
    const Case cases[] = {
        {u"Trebuchet MS", "   font-family: 'Trebuchet MS';"},
        {u"O'Brien Sans", "   font-family: 'O\\'Brien Sans';"},
        {u"back\\slash", "   font-family: 'back\\\\slash';"},
        {u"x</style><b>", "   font-family: 'x\\3C /style>\\3C b>';"},
        {u"two\r\nlines", "   font-family: 'two\\D \\A lines';"},
    };
    for (const Case& c : cases) {
        calendar.fontFamily = CString(c.family);
        Lines lines = CssLines();
        EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), c.line)) << c.line;
        // A raw line break in the name would split the font-family line and make the sheet longer.
        EXPECT_EQ(kDefaultStylesheet.size(), lines.size()) << c.line;
    }
}

TEST_F(Stylesheet, TitleStyleReadsAsTwoBits) {
    struct Case {
        int style;
        const char* fontStyle;
        const char* weight;
    };
    // From 0 to 3 the value reads as bits, 1 for italic and 2 for bold. Values above 3 give
    // upright bold and negative ones plain text, so masking with 3 would not do: 4 & 3 is 0 and
    // would lose the bold, and -1 & 3 is 3 and would give bold italic.
    const Case cases[] = {
        {0, "normal", "normal"},  {1, "italic", "normal"},  {2, "normal", "bold"},
        {3, "italic", "bold"},    {4, "normal", "bold"},    {7, "normal", "bold"},
        {-1, "normal", "normal"}, {-2, "normal", "normal"},
    };
    for (const Case& c : cases) {
        calendar.titleFontStyle = c.style;
        Lines lines = CssLines();
        auto title = std::find(lines.begin(), lines.end(), "#$ID$.fc .fc-toolbar-title");
        // The title rule fills the last seven lines. This must stop the test on failure, because
        // title[3] and title[5] below index from the iterator and would run past the end if the
        // selector were missing or later.
        ASSERT_EQ(lines.end() - 7, title);
        EXPECT_EQ(std::string("   font-style: ") + c.fontStyle + ";", title[3]) << c.style;
        EXPECT_EQ(std::string("   font-weight: ") + c.weight + ";", title[5]) << c.style;
    }
}

TEST_F(Stylesheet, BreakpointRulesAreAlwaysEmpty) {
    calendar.currentBreakpoint = 2;
    calendar.fontSize = 20;
    // Stored after the font size was changed, so the empty results hold even with breakpoint data
    // that differs from the defaults.
    calendar.StoreBreakpointData();
    EXPECT_U16_EQ(u"", calendar.GetBreakPointCSS(2, 0, 0, 0));
    EXPECT_U16_EQ(u"", calendar.GetBreakPointCSS(-1, 768, 1024, 1));
}

}  // namespace
