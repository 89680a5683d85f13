#include "platform/message_box_gui.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "tests/support/gui_app.h"
#include "tests/support/gui_input.h"

namespace {

// Records every modal dialog and answers it, as a user would: with OK unless told otherwise.
class RecordingHook : public wxModalDialogHook {
public:
    struct Shown {
        wxString message;
        wxString caption;
        long style;
        wxWindow* parent;
    };
    std::vector<Shown> shown;
    int answer = wxID_OK;
    // wxID_NONE shows the box itself: then, once it is up, this runs with it.
    std::function<void(wxGenericMessageDialog*)> whileShown;

protected:
    int Enter(wxDialog* dialog) override {
        auto* box = dynamic_cast<wxGenericMessageDialog*>(dialog);
        // Other dialogs run as they would; a box shown for real announces itself twice (its
        // own ShowModal and the dialog's), and is recorded and run once.
        if (!box || box == lastShown_) return wxID_NONE;
        // An answered box ends here, without Exit.
        if (answer == wxID_NONE) lastShown_ = box;
        shown.push_back(
            {box->GetMessage(), box->GetCaption(), box->GetMessageDialogStyle(), box->GetParent()});
        if (answer == wxID_NONE && whileShown) box->CallAfter([this, box] { whileShown(box); });
        return answer;
    }
    void Exit(wxDialog*) override { lastShown_ = nullptr; }

private:
    wxDialog* lastShown_ = nullptr;
};

class GuiMessageBoxTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        previous_ = SetMessageBoxHook(nullptr);
        InstallGuiMessageBox();
        hook_.Register();
    }
    void TearDown() override {
        if (!wxTheApp) return;
        hook_.Unregister();
        SetMessageBoxHook(previous_);
    }

    RecordingHook hook_;
    MessageBoxHook previous_ = nullptr;
};

TEST_F(GuiMessageBoxTest, ShowsTheTextWithTheIconOfTheType) {
    const struct {
        const char* text;  // UTF-8
        unsigned type;
        long icon;
    } cases[] = {
        {"driver text", MB_ICONEXCLAMATION, wxICON_EXCLAMATION},
        {"Datei „Kalender.mdb“ fehlt", MB_ICONERROR, wxICON_ERROR},
        {"question", MB_ICONQUESTION, wxICON_QUESTION},
        {"information", MB_ICONINFORMATION, wxICON_INFORMATION},
        // wx would add an icon of its own to a plain box.
        {"plain", MB_OK, wxICON_NONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        hook_.shown.clear();

        EXPECT_EQ(AfxMessageBox(CString::FromUtf8(c.text), c.type), IDOK);

        ASSERT_EQ(hook_.shown.size(), 1u);
        const auto& box = hook_.shown[0];
        EXPECT_EQ(box.message.utf8_string(), c.text);
        EXPECT_EQ(box.caption, "Dayloom");
        EXPECT_EQ(box.style & wxICON_MASK, c.icon);
        EXPECT_EQ(box.style & (wxOK | wxCANCEL | wxYES_NO), wxOK);
    }
}

TEST_F(GuiMessageBoxTest, BelongsToTheApplicationWindow) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Site");
    frame->Show();

    AfxMessageBox(CString::FromUtf8("driver text"), MB_ICONEXCLAMATION);

    ASSERT_EQ(hook_.shown.size(), 1u);
    EXPECT_EQ(hook_.shown[0].parent, frame);
    frame->Destroy();
}

TEST_F(GuiMessageBoxTest, BelongsToTheDialogThatRunsSoItStandsInFrontOfIt) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Site");
    frame->Show();
    wxDialog sheet(frame, wxID_ANY, "Dayloom");
    sheet.CallAfter([&] {
        AfxMessageBox(CString::FromUtf8("driver text"), MB_ICONEXCLAMATION);
        sheet.EndModal(wxID_OK);
    });
    sheet.ShowModal();

    ASSERT_EQ(hook_.shown.size(), 1u);
    EXPECT_EQ(hook_.shown[0].parent, &sheet) << "not the frame that has the focus";
    frame->Destroy();
}

TEST_F(GuiMessageBoxTest, AQuestionHasYesAndNoAndTellsWhichWasChosen) {
    const struct {
        int answer;  // wx's
        int expected;
    } cases[] = {
        {wxID_YES, IDYES},
        {wxID_NO, IDNO},
        {wxID_CANCEL, IDNO},  // closed some other way: nothing chosen, nothing changes
    };
    for (const auto& c : cases) {
        hook_.shown.clear();
        hook_.answer = c.answer;
        EXPECT_EQ(c.expected, AfxMessageBox(u"Go back?", MB_YESNO | MB_ICONEXCLAMATION));
        ASSERT_EQ(hook_.shown.size(), 1u);
        EXPECT_EQ(hook_.shown[0].style & (wxOK | wxCANCEL | wxYES_NO), wxYES_NO);
        EXPECT_EQ(hook_.shown[0].style & wxICON_MASK, wxICON_EXCLAMATION);
    }
}

// The box as the designer meets it, for the guide's reader to look at: in front with the
// focus, both buttons in sight, Yes pressed with the pointer.
TEST_F(GuiMessageBoxTest, AQuestionShowsItsTwoButtons) {
    hook_.answer = wxID_NONE;
    std::string screenshot;
    hook_.whileShown = [&](wxGenericMessageDialog* box) {
        EXPECT_TRUE(PumpUntil([&] { return box->IsShownOnScreen() && HasInputFocus(box); }))
            << "the box is in front with the focus";
        wxWindow* yes = box->FindWindow(wxID_YES);
        EXPECT_NE(nullptr, yes);
        EXPECT_NE(nullptr, box->FindWindow(wxID_NO));
        ExpectEverythingInSight(box);
        MovePointerAway();
        // Mapped is not yet drawn: the screen holds black there until it is.
        EXPECT_TRUE(PumpUntil([&] {
            const wxPoint corner = box->ClientToScreen(wxPoint(2, 2));
            return ScreenPixel(corner.x, corner.y) != 0;
        }));
        screenshot = SaveScreenshot(box, "message-box-question");
        if (yes) ClickOn(yes);
        // A click that missed must not leave the box open.
        if (box->IsModal()) box->EndModal(wxID_CANCEL);
    };
    EXPECT_EQ(IDYES,
              AfxMessageBox(u"Some text of the calendar is hard to read for anyone:\n\n"
                            u"textColor on backgroundColor: #EEEEEE on #FFFFFF is 1.16:1, below "
                            u"3:1: hard to read for anyone; textColor=#767676 reads at 4.54:1\n\n"
                            u"Go back to the Style page and change the colours? No keeps them.",
                            MB_YESNO | MB_ICONEXCLAMATION));
    EXPECT_FALSE(screenshot.empty());
}

}  // namespace
