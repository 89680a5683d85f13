/*
 * Checks when a question about hard-to-read colour pairs is asked and what it says. The first test
 * maps setting names to the labels the designer sees. The second takes the colours of a newly made
 * calendar as the opened state, edits a copy, and compares the question's text, its subjects and
 * the colour it would change. The third argument names the changed settings in the order they were
 * chosen.
 */
#include "ui/style_contrast.h"

#include <gtest/gtest.h>

#include "core/extension.h"
#include "tests/support/fixed_date.h"

namespace {

TEST(StyleContrast, ThePagesOwnWordsNameTheColours) {
    EXPECT_EQ(CString(u"Events: Text"), StyleLabelOf(u"eventTextColor"));
    EXPECT_EQ(CString(u"Buttons: Background - hover"), StyleLabelOf(u"buttonHoverColor"));
    EXPECT_EQ(CString(u"Header: Text"), StyleLabelOf(u"titleColor"));
}

// Only what the designer changed, and only what is hard to read for anyone, is asked about;
// the suggestion changes the colour the designer chose last.
TEST(StyleContrast, AsksAboutPairsTheDesignerMadeHardToRead) {
    FixedToday today;
    CSitewrightExtension calendar;
    const ContrastColors opened = ContrastColorsOf(calendar);
    EXPECT_EQ(CString(), StyleContrastQuestion(opened, opened, {}).text)
        << "white on FullCalendar's blue is 3.69:1, a note and no question";

    ContrastColors now = opened;
    // The low byte is red, so 0x00FFFF is the #FFFF00 named in the question below.
    now.eventBackgroundColor = 0x00FFFF;  // yellow under the white event text
    const ContrastQuestion background =
        StyleContrastQuestion(now, opened, {u"eventBackgroundColor"});
    EXPECT_EQ(CString(u"Some text of the calendar would be hard to read for anyone:\n\n"
                      u"Events: Text #FFFFFF on Events: Background #FFFF00 reads at 1.07:1, "
                      u"below 3:1. Events: Background #7A7A00 would read at 4.55:1.\n\n"
                      u"Change the colours, or keep them as they are?"),
              background.text)
        << background.text.ToUtf8();
    EXPECT_EQ(std::vector<CString>{u"eventTextColor on eventBackgroundColor"}, background.subjects);
    EXPECT_EQ(CString(u"eventBackgroundColor"), background.change);

    // The colours are those of the call before with one more name in the list, so a different
    // target can come from that list alone.
    const ContrastQuestion text =
        StyleContrastQuestion(now, opened, {u"eventBackgroundColor", u"eventTextColor"});
    EXPECT_EQ(CString(u"eventTextColor"), text.change) << "the text was chosen last";
    EXPECT_NE(-1, text.text.Find(u"Events: Text #")) << text.text.ToUtf8();

    ContrastColors untouched = opened;
    untouched.titleColor = 0xF5F5F5;
    EXPECT_TRUE(StyleContrastQuestion(untouched, untouched, {}).text.IsEmpty())
        << "stored so before the sheet opened: not asked again";
}

}  // namespace
