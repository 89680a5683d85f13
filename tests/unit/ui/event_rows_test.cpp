/*
 * Checks the conversions between a stored event record, its row of cells and what the user sees of
 * them. Colours pass from cell text to a COLORREF for the picker and back to text after an edit;
 * records pass through RowOfRecord and RecordOfRow. The tables fix how odd input is read as well,
 * since stored text has to keep its meaning when it is opened and saved again.
 */
#include "ui/event_rows.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Eight digits keep the top byte visible in a failure, which is what separates 0xFFFFFFFF (no '#')
// from the white 0x00FFFFFF.
std::string Hex(COLORREF color) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", color);
    return text;
}

// The number is read first and its low 24 bits are then taken as red, green, blue, however few
// digits there were. So "#1" is 0x000001, which is blue 1 and gives 0x00010000, and "#0x1234" is
// green 12, blue 34 and gives 0x00341200.
TEST(ParseColorText, ReadsTheHexNumberAfterTheFirstHashAsWcstolDoes) {
    const struct {
        const char16_t* text;
        COLORREF color;
        const char* why;
    } cases[] = {
        {u"#3788d8", 0x00D88837, "red is the high byte of the number, the low byte of the colour"},
        {u"#3788D8", 0x00D88837, ""},
        {u"", 0xFFFFFFFF, "no '#'"},
        {u"red", 0xFFFFFFFF, "no '#'"},
        {u"#", 0x00000000, "no digits read as 0"},
        {u"#zz", 0x00000000, ""},
        {u"color: #00ff00;", 0x0000FF00, "text before the '#' is skipped"},
        {u"#12#34", 0x00120000, "parsing stops at the first non-digit"},
        {u"#  ff", 0x00FF0000, "leading blanks"},
        {u"#+ff", 0x00FF0000, "a sign"},
        {u"#-1", 0x00FFFFFF, "a negative number keeps its low bits"},
        {u"#0x1234", 0x00341200, "a 0x prefix"},
        {u"#0xg", 0x00000000, "0x without a digit: the 0 alone"},
        {u"#ffffffffff", 0x00FFFFFF, "values above 0x7FFFFFFF are held there"},
        {u"#-ffffffffff", 0x00000000, "values below -0x80000000 are held there"},
        {u"#1", 0x00010000, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hex(c.color), Hex(ParseColorText(c.text)))
            << CString(c.text).ToUtf8() << " " << c.why;
}

TEST(ColorCellText, IsEmptyForNoColourAndUpperCaseHexOtherwise) {
    EXPECT_EQ(CString(), ColorCellText(COLOR_DEFAULT));
    EXPECT_EQ(CString(u"#3788D8"), ColorCellText(0x00D88837));
    EXPECT_EQ(CString(u"#FFFFFF"), ColorCellText(0xFFFFFFFF)) << "only COLOR_DEFAULT is no colour";
    EXPECT_EQ(CString(u"#000000"), ColorCellText(0));
    // The round trip holds for colours whose top byte is 0. 0xFFFFFFFF above is written as #FFFFFF
    // and would read back as 0x00FFFFFF.
    for (COLORREF color : {0x00D88837u, 0x00000000u, 0x00FFFFFFu, 0x00123456u})
        EXPECT_EQ(Hex(color), Hex(ParseColorText(ColorCellText(color)))) << "the cell reads back";
}

// "#fa0" doubles each digit to ffaa00, so the COLORREF is 0x00AAFF. "#ff000080" is above
// 0x7FFFFFFF, is held at that limit, and its low 24 bits give white.
TEST(EditorColorOf, ShowsTheColourTheBrowserDraws) {
    const struct {
        const char16_t* cell;
        COLORREF color;
        const char* why;
    } cases[] = {
        {u"", COLOR_DEFAULT, "no colour of its own"},
        {u"black", 0x000000, "a name (ParseColorText: none, so white)"},
        {u"#fa0", 0x00AAFF, "the short form (ParseColorText: #000FA0)"},
        {u" #3788d8", 0xD88837, ""},
        {u"rgb(255 0 0)", 0x0000FF, ""},
        {u"#ff000080", 0xFFFFFF, "with an alpha: as ParseColorText reads it (held at the limit)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hex(c.color), Hex(EditorColorOf(c.cell))) << CString(c.cell).ToUtf8() << " " << c.why;
}

// A cell the picker cannot hold is kept only while the chosen colour equals EditorColorOf of that
// cell: "#ff000080" opens as white, so white keeps it and green replaces it. A cell it can hold is
// rewritten in the picker's form even when the colour is the same.
TEST(ColorCellAfterEdit, KeepsWhatThePickerCannotHoldUnlessAnotherColourIsChosen) {
    const struct {
        const char16_t* before;
        COLORREF chosen;
        const char16_t* after;
    } cases[] = {
        {u"black", 0x000000, u"#000000"},  // the same colour, written as the picker writes it
        {u"#3788d8", 0xD88837, u"#3788D8"},
        {u"", COLOR_DEFAULT, u""},
        {u"#3788d8", COLOR_DEFAULT, u""},
        {u"#ff000080", 0xFFFFFF, u"#ff000080"},  // opened as the picker could, left alone
        {u"Canvas", EditorColorOf(u"Canvas"), u"Canvas"},
        {u"lab(50 40 59.5)", EditorColorOf(u"lab(50 40 59.5)"), u"lab(50 40 59.5)"},
        {u"#ff000080", 0x00FF00, u"#00FF00"},  // another colour chosen
    };
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.after), ColorCellAfterEdit(c.before, c.chosen)) << CString(c.before).ToUtf8();
}

// Empty fields at the end are dropped down to seven, so "title only" gets six bars. A rule, the
// eighth field, also brings the ninth, even when that is empty, hence the bar after h. The details
// start at the tenth field, and the status is the thirteenth.
TEST(EventRows, ARecordGivesItsCellsAndARowAtLeastSevenFields) {
    const struct {
        const char16_t* stored;
        const char16_t* written;
    } cases[] = {
        {u"All Day Event|2023-01-01||||#3788d8", u"All Day Event|2023-01-01||||#3788d8|"},
        {u"a|b|c|d|e|f|g", u"a|b|c|d|e|f|g"},
        {u"a|b|c|d|e|f|g|h", u"a|b|c|d|e|f|g|h|"},  // a rule is kept
        {u"a|b|c|d|e|f|g||2024-03-05", u"a|b|c|d|e|f|g||2024-03-05"},
        {u"a|b|c|d|e|f|g||", u"a|b|c|d|e|f|g"},
        {u"a|b|c|d|e|f|g|h|i|j", u"a|b|c|d|e|f|g|h|i|j"},  // a description is kept
        // the details unescaped and escaped again; a status other than cancelled and a fifth
        // detail are dropped
        {u"a|b|c|d|e|f|g|||x\\ny|||Cancelled|more", u"a|b|c|d|e|f|g|||x\\ny|||cancelled"},
        {u"a|b|c|d|e|f|g|||||c|tentative", u"a|b|c|d|e|f|g|||||c"},
        {u"", u"||||||"},
        {u"title only", u"title only||||||"},
    };
    for (const auto& c : cases) EXPECT_EQ(CString(c.written), RecordOfRow(RowOfRecord(c.stored)));
    EventRow row = RowOfRecord(u"x|1|2|3|4|#abc|./p.html");
    EXPECT_EQ(CString(u"#abc"), row[EventField::Color]) << "the colour cell is the stored text";
    EXPECT_EQ(CString(u"./p.html"), row[EventField::Url]);
}

TEST(EventRows, RepeatsTextIsTheRuleInWords) {
    EXPECT_EQ(CString(u"weekly on Tue until 30 Jun 2027"),
              RepeatsText(RowOfRecord(u"x|2027-03-02||||||FREQ=WEEKLY;BYDAY=TU;UNTIL=20270630")));
    // The record stops before the eighth field, where the rule belongs; that reads as no repeat.
    EXPECT_EQ(CString(), RepeatsText(RowOfRecord(u"x|2027-03-02")));
    EXPECT_EQ(CString(u"FREQ=SOMETIMES"), RepeatsText(RowOfRecord(u"x|1||||||FREQ=SOMETIMES")))
        << "a rule that does not read is shown as stored";
}

}  // namespace
