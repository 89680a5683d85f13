/*
 * Checks the question put to the designer when calendar colours are hard to read, and that no
 * question is asked for the default colours.
 */
#include "ui/style_contrast.h"

#include <gtest/gtest.h>

#include "core/extension.h"
#include "tests/support/fixed_date.h"

namespace {

// Only what is hard to read for anyone stops the designer; a note is the report's alone.
TEST(StyleContrast, AsksOnlyAboutPairsBelowThreeToOne) {
    FixedToday today;
    CSitewrightExtension calendar;
    EXPECT_EQ(CString(), StyleContrastQuestion(ContrastColorsOf(calendar)))
        << "white on FullCalendar's blue is 3.69:1";

    // F5 in all three bytes reads the same in either byte order; the yellow below does not, as
    // COLORREF keeps red in the low byte.
    calendar.titleColor = 0xF5F5F5;
    calendar.eventBackgroundColor = 0x00FFFF;  // yellow
    const std::string question = StyleContrastQuestion(ContrastColorsOf(calendar)).ToUtf8();
    EXPECT_EQ(0u, question.find("Some text of the calendar is hard to read for anyone:\n\n"
                                "titleColor on backgroundColor: #F5F5F5 on #FFFFFF is 1.09:1"))
        << question;
    const size_t event = question.find(
        "\n\neventTextColor on eventBackgroundColor: #FFFFFF on "
        "#FFFF00 is 1.07:1");
    EXPECT_NE(std::string::npos, event) << question;
    // The search heeds case, so the eventTextColor line cannot match this pair by accident.
    EXPECT_EQ(std::string::npos, question.find("textColor on backgroundColor")) << "21:1";
    EXPECT_TRUE(
        question.ends_with("\n\nGo back to the Style page and change the colours? No "
                           "keeps them."))
        << question;
}

}  // namespace
