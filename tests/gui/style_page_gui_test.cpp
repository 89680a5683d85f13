/*
 * Runs the calendar's property sheet, works the Style page with clicks and keys, and checks that
 * controls show the stored settings and that OK stores just what was changed. RunStylePage opens
 * the tab, plays a test's steps and presses OK, so the calendar's fields are compared after it
 * returns. The fixture swaps in its own fontconfig setup and a message box hook for each test and
 * puts the former ones back. The last test drives the sheet directly, because it has to answer the
 * question about hard-to-read colours itself.
 */
#include "ui/style_page.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "controls/color_picker.h"
#include "controls/named_colors.h"
#include "controls/property_sheet.h"
#include "core/extension.h"
#include "platform/message_box.h"
#include "resources/dialog_list.h"
#include "tests/support/calendar_sheet.h"
#include "tests/support/gui_app.h"
#include "tests/support/gui_input.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_fonts.h"

namespace {

std::string Utf8(const wxString& text) { return text.utf8_string(); }

// No selection at all reads "(none)", which keeps it apart from a chosen empty entry, shown as "".
std::string Shown(wxChoice* box) {
    return box->GetSelection() < 0 ? "(none)" : Utf8(box->GetStringSelection());
}

// The system's fonts and one whose family begins with "Arial".
class StylePageTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        std::filesystem::create_directories(fonts_.path() / "fonts");
        // Written before the configuration is loaded, so that the font is there when fontconfig
        // scans the folder.
        WriteTrueTypeFont(fonts_.path() / "fonts/arial.ttf", "Arial Test", false);
        config_ = LoadFontConfig(WriteFontConfig(fonts_.path(), true));
        ASSERT_NE(nullptr, config_);
        // With a null argument this returns the current configuration and adds a reference to it.
        // That reference keeps it alive once another becomes current, and TearDown needs it to
        // switch back.
        previous_ = FcConfigReference(nullptr);
        FcConfigSetCurrent(config_);
        // The page's questions are answered here, as the user answers them (No unless a test
        // says otherwise); the box itself is tested with the platform's message boxes.
        questions_.clear();
        answers_.clear();
        // The lambda captures nothing, so it reaches the lists through static members. Answers are
        // used up from the front; when none is left the reply is No.
        previousBox_ = SetMessageBoxHook([](const CString& text, unsigned type) {
            questions_.push_back({text.ToUtf8(), type});
            if (answers_.empty()) return IDNO;
            const int answer = answers_.front();
            answers_.erase(answers_.begin());
            return answer;
        });
    }
    void TearDown() override {
        SetMessageBoxHook(previousBox_);
        // TearDown also runs when an assertion stops SetUp half way, so either pointer may still
        // be null.
        if (previous_) {
            FcConfigSetCurrent(previous_);
            // Gives back the reference taken in SetUp; the configuration stays current through
            // fontconfig's own.
            FcConfigDestroy(previous_);
        }
        if (config_) FcConfigDestroy(config_);
    }

    // Runs the sheet on its Style page: steps get the page, then OK is pressed.
    void RunStylePage(CSitewrightExtension& calendar,
                      const std::function<void(CStylePage*)>& steps) {
        RunSheet(calendar, [&](CPropertySheet& sheet) {
            ClickTab(sheet, 1);
            ASSERT_EQ(1, sheet.GetActiveIndex()) << "the Style tab was clicked";
            // Colours these tests choose may be hard to read: they are kept.
            StylePageOf(&sheet)->askChange = [](const CString&) { return false; };
            steps(StylePageOf(&sheet));
            PressOk(&sheet);
        });
    }

    struct Question {
        std::string text;
        unsigned type;
    };
    // Static, so they outlive each test's fixture object; SetUp empties them to keep one test's
    // boxes out of the next.
    static inline std::vector<Question> questions_;
    static inline std::vector<int> answers_;

    // Destroyed with the fixture, after TearDown, so the font files exist for as long as the
    // configuration is in use.
    TempFolder fonts_;
    FcConfig* config_ = nullptr;
    FcConfig* previous_ = nullptr;
    MessageBoxHook previousBox_ = nullptr;
};

TEST_F(StylePageTest, TheFontBoxesShowTheStoredValuesAndKeepThemUntilChosen) {
    // "liberation s" shows Liberation Sans: the beginning of a name is enough, in any case. The
    // sizes 17 and 0 are not in the list, so the box has no selection although a value is stored.
    const struct {
        const char16_t* family;
        int size, titleSize;
        std::string shownFamily, shownSize, shownTitleSize;
    } cases[] = {
        {u"Liberation Sans", 10, 16, "Liberation Sans", "10", "16"},
        {u"liberation s", 160, 6, "Liberation Sans", "160", "6"},
        // Not installed: shown as stored, with what draws it here (fontconfig's last resort
        // in the test's configuration is one of the system's fonts).
        {u"No Such Family", 17, 0, "No Such Family (drawn as ", "(none)", "(none)"},
        {u"Verdana", 10, 16, "Verdana (drawn as ", "10", "16"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CString(c.family).ToUtf8());
        // A new calendar for each case, so no setting carries over from the one before.
        auto calendar = NewCalendar();
        calendar->fontFamily = c.family;
        calendar->fontSize = c.size;
        calendar->titleFontSize = c.titleSize;
        RunStylePage(*calendar, [&](CStylePage* page) {
            auto* family = ControlOf<wxChoice>(page, IDC_STYLE_FONT_FAMILY);
            EXPECT_EQ("", Utf8(family->GetString(0))) << "the template's empty entry comes first";
            // Position 0 means that the text begins with the expected name. The rest, after
            // "(drawn as ", names a system font that can differ between machines.
            EXPECT_EQ(0u, Shown(family).find(c.shownFamily)) << Shown(family);
            EXPECT_EQ(1, family->FindString(family->GetStringSelection()) >= 0 ? 1 : 0)
                << "offered among the entries";
            EXPECT_EQ(c.shownSize, Shown(ControlOf<wxChoice>(page, IDC_STYLE_FONT_SIZE)));
            EXPECT_EQ(c.shownTitleSize,
                      Shown(ControlOf<wxChoice>(page, IDC_STYLE_TITLE_FONT_SIZE)));
            EXPECT_EQ(35u, ControlOf<wxChoice>(page, IDC_STYLE_FONT_SIZE)->GetCount());
        });
        // OK was pressed without a choice: "liberation s" must not turn into Liberation Sans, nor
        // 17 into an offered size.
        EXPECT_EQ(CString(c.family), calendar->fontFamily) << "shown is not stored";
        EXPECT_EQ(c.size, calendar->fontSize);
        EXPECT_EQ(c.titleSize, calendar->titleFontSize);
    }
}

TEST_F(StylePageTest, AFamilyThatIsNotInstalledIsKeptAndCanBeChosenAgain) {
    auto calendar = NewCalendar();
    calendar->fontFamily = u"Verdana";
    RunStylePage(*calendar, [&](CStylePage* page) {
        auto* family = ControlOf<wxChoice>(page, IDC_STYLE_FONT_FAMILY);
        // The entry's position depends on the fonts installed, so it is read from the box.
        // Choosing entry 0 and coming back shows that the entry for a missing family is not
        // dropped once another is chosen.
        const int stored = family->GetSelection();
        ChooseByKeys(family, 0);
        ChooseByKeys(family, stored);
        EXPECT_EQ(stored, family->GetSelection());
    });
    EXPECT_EQ(CString(u"Verdana"), calendar->fontFamily) << "the family, not the entry's text";
}

TEST_F(StylePageTest, ChoosingAFontOrASizeStoresIt) {
    auto calendar = NewCalendar();
    // Not an offered size, so the box starts without a selection and the choice of 18 has to
    // replace a value it could not show.
    calendar->fontSize = 17;
    RunStylePage(*calendar, [&](CStylePage* page) {
        ChooseByKeys(ControlOf<wxChoice>(page, IDC_STYLE_FONT_FAMILY), 0);
        auto* size = ControlOf<wxChoice>(page, IDC_STYLE_FONT_SIZE);
        // Positions, not sizes: 11 holds 18 in this list, and 34 holds 160 in the title's list
        // below.
        ChooseByKeys(size, 11);
        EXPECT_EQ("18", Shown(size));
        ChooseByKeys(ControlOf<wxChoice>(page, IDC_STYLE_TITLE_FONT_SIZE), 34);
    });
    EXPECT_EQ(CString(), calendar->fontFamily) << "the empty first entry stores an empty family";
    EXPECT_EQ(18, calendar->fontSize);
    EXPECT_EQ(160, calendar->titleFontSize);
}

TEST_F(StylePageTest, EveryColourButtonShowsAndStoresItsColour) {
    // Pairs each button with the field it edits. The pointers to members let one loop fill, and
    // another check, all the fields.
    const struct {
        int id;
        unsigned CSitewrightExtension::*member;
    } pickers[] = {
        {IDC_STYLE_BACKGROUND, &CSitewrightExtension::backgroundColor},
        {IDC_STYLE_BORDER, &CSitewrightExtension::borderColor},
        {IDC_STYLE_TEXT, &CSitewrightExtension::textColor},
        {IDC_STYLE_TITLE, &CSitewrightExtension::titleColor},
        {IDC_STYLE_EVENT_BACKGROUND, &CSitewrightExtension::eventBackgroundColor},
        {IDC_STYLE_TODAY, &CSitewrightExtension::todayBackgroundColor},
        {IDC_STYLE_EVENT_TEXT, &CSitewrightExtension::eventTextColor},
        {IDC_STYLE_BUTTON_BACKGROUND, &CSitewrightExtension::buttonBackgroundColor},
        {IDC_STYLE_BUTTON_HOVER, &CSitewrightExtension::buttonHoverColor},
        {IDC_STYLE_BUTTON_TEXT, &CSitewrightExtension::buttonTextColor},
    };
    auto calendar = NewCalendar();
    unsigned k = 0;
    // Gives every field its own colour, 0x010101 for the first up to 0x0A0A0A for the tenth, so a
    // button tied to the wrong field shows.
    for (const auto& p : pickers) calendar.get()->*p.member = 0x00010101 * ++k;
    // No button edits these three. Their odd values reveal a page that writes over them while
    // storing its own colours.
    calendar->reservedColor2 = 0x00123456;
    calendar->reservedColor3 = 0x00234567;
    calendar->reservedColor4 = 0x00345678;
    // Cells of the popup's grid, one for each button: each colour differs from the others.
    const int cells[] = {7, 20, 33, 46, 59, 72, 85, 98, 111, 124};
    RunStylePage(*calendar, [&](CStylePage* page) {
        unsigned shown = 0;
        for (size_t i = 0; i < std::size(pickers); ++i) {
            auto* picker = ControlOf<CColorPicker>(page, pickers[i].id);
            ASSERT_NE(nullptr, picker) << pickers[i].id;
            // Counts in step with k above, so the i-th button is expected to show (i + 1) *
            // 0x010101. The macro evaluates its arguments once, which makes the increment inside
            // it sound.
            EXPECT_EQ(0x00010101 * ++shown, picker->GetColor()) << pickers[i].id;
            EXPECT_EQ(CString(), picker->GetDefaultBoxText()) << "no default box on this page";
            PickInPopup(picker, cells[i]);
        }
    });
    for (size_t i = 0; i < std::size(pickers); ++i)
        EXPECT_EQ(namedColors[cells[i]].color, calendar.get()->*pickers[i].member) << pickers[i].id;
    EXPECT_EQ(0x00123456u, calendar->reservedColor2);
    EXPECT_EQ(0x00234567u, calendar->reservedColor3);
    EXPECT_EQ(0x00345678u, calendar->reservedColor4);
}

TEST_F(StylePageTest, TheListsAndTheCheckBoxStoreTheirState) {
    auto calendar = NewCalendar();
    calendar->fullWidth = 0;
    calendar->naturalHeight = 1;
    calendar->roundedButtons = 1;
    RunStylePage(*calendar, [&](CStylePage* page) {
        EXPECT_EQ("false", Shown(ControlOf<wxChoice>(page, IDC_STYLE_FULL_WIDTH)));
        EXPECT_EQ("true", Shown(ControlOf<wxChoice>(page, IDC_STYLE_NATURAL_HEIGHT)));
        // Entry 0 is "false" and entry 1 "true", the same numbers as the stored values.
        ChooseByKeys(ControlOf<wxChoice>(page, IDC_STYLE_FULL_WIDTH), 1);
        ChooseByKeys(ControlOf<wxChoice>(page, IDC_STYLE_NATURAL_HEIGHT), 0);
        auto* rounded = ControlOf<wxCheckBox>(page, IDC_STYLE_ROUNDED);
        EXPECT_TRUE(rounded->GetValue());
        // Near the left edge, where the box itself stands, at half the control's height.
        ClickAt(rounded, 6, rounded->GetSize().y / 2);
        EXPECT_FALSE(rounded->GetValue());
    });
    EXPECT_EQ(1, calendar->fullWidth);
    EXPECT_EQ(0, calendar->naturalHeight);
    EXPECT_EQ(0, calendar->roundedButtons);
}

// Colours hard to read for anyone: OK asks, with the report's warnings; Yes goes back to the
// page, No keeps them. Colours that read well close the sheet without a question.
// Colours the designer makes hard to read are asked about once, on OK, in the page's own
// words, with a colour near the one chosen last; leaving the page asks nothing. "Change
// colours" keeps the sheet open on that colour's button, "Keep colours" keeps them.
TEST_F(StylePageTest, OkAsksOnceAboutColoursTheDesignerMadeHardToRead) {
    // A cell's number in the popup is the colour's index in namedColors, so the index found here
    // can be passed to PickInPopup. It stays -1 if no colour has that name.
    int yellow = -1;
    for (int i = 0; i < static_cast<int>(std::size(namedColors)); ++i)
        if (CString(namedColors[i].name) == u"Yellow") yellow = i;
    ASSERT_GE(yellow, 0);
    auto calendar = NewCalendar();
    std::vector<std::string> asked;
    // One answer for each question expected: the first OK returns to the page, the second keeps
    // the colours and closes the sheet.
    std::vector<bool> change = {true, false};
    wxWindow* focused = nullptr;
    EXPECT_EQ(1, RunSheet(*calendar, [&](CPropertySheet& sheet) {
                  ClickTab(sheet, 1);
                  CStylePage* page = StylePageOf(&sheet);
                  page->askChange = [&](const CString& question) {
                      asked.push_back(question.ToUtf8());
                      const bool answer = change.front();
                      change.erase(change.begin());
                      return answer;
                  };
                  PickInPopup(ControlOf<CColorPicker>(page, IDC_STYLE_EVENT_BACKGROUND), yellow);
                  // Leaves the Style page and comes back while the hard-to-read colour is set.
                  ClickTab(sheet, 0);
                  ClickTab(sheet, 1);
                  EXPECT_TRUE(asked.empty()) << "switching tabs asks nothing";
                  PressOk(&sheet);
                  // Lets the events that follow OK run first, so that the checks below see where
                  // the sheet and the focus settled.
                  Pump();
                  EXPECT_TRUE(sheet.IsModal()) << "Change colours: the sheet stays";
                  EXPECT_EQ(1, sheet.GetActiveIndex());
                  focused = wxWindow::FindFocus();
                  EXPECT_EQ(FindControl(page, IDC_STYLE_EVENT_BACKGROUND), focused)
                      << "on the colour chosen last";
                  PressOk(&sheet);
              }));
    ASSERT_EQ(2u, asked.size()) << "asked at each OK, not on the way";
    // White has luminance 1 and yellow about 0.928, so the contrast is 1.05 / 0.978, or 1.07. The
    // darker #7A7A00 offered below comes to about 4.55, just over 4.5.
    EXPECT_NE(std::string::npos,
              asked[0].find("Events: Text #FFFFFF on Events: Background #FFFF00 reads at 1.07:1"))
        << asked[0];
    EXPECT_NE(std::string::npos, asked[0].find("Events: Background #7A7A00 would read at"))
        << asked[0];
    EXPECT_TRUE(questions_.empty()) << "no other box";
    // The stored number has red in its lowest byte, so the #FFFF00 of the question is 0x0000FFFF
    // here.
    EXPECT_EQ(0x0000FFFFu, calendar->eventBackgroundColor) << "Keep colours keeps them";

    // FullCalendar's event colour with white text reads below 4.5:1, but not below 3:1; and
    // a colour stored so before the sheet opened is not asked about again.
    asked.clear();
    auto stored = NewCalendar();
    stored->textColor = 0xEEEEEE;
    EXPECT_EQ(1, RunSheet(*stored, [&](CPropertySheet& sheet) {
                  ClickTab(sheet, 1);
                  StylePageOf(&sheet)->askChange = [&](const CString& question) {
                      asked.push_back(question.ToUtf8());
                      return false;
                  };
                  // Pressed with no colour touched: it is the designer's change in this sheet that
                  // brings up the question, not the stored colours alone.
                  PressOk(&sheet);
              }));
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(asked.empty()) << asked.front();
}

}  // namespace
