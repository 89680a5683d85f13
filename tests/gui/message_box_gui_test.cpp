#include "platform/message_box_gui.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "tests/support/gui_app.h"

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
    std::function<void(wxMessageDialog*)> whileShown;

protected:
    int Enter(wxDialog* dialog) override {
        auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        if (!box) {
            ADD_FAILURE() << "a modal dialog that is not a message box";
            return wxID_CANCEL;
        }
        shown.push_back(
            {box->GetMessage(), box->GetCaption(), box->GetMessageDialogStyle(), box->GetParent()});
        if (answer == wxID_NONE && whileShown) box->CallAfter([this, box] { whileShown(box); });
        return answer;
    }
    void Exit(wxDialog*) override {}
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

// The box as the designer meets it, for the guide's reader to look at: its buttons are
// pressed through GTK, where the native box keeps them.
TEST_F(GuiMessageBoxTest, AQuestionShowsItsTwoButtons) {
    hook_.answer = wxID_NONE;
    std::string screenshot;
    hook_.whileShown = [&](wxMessageDialog* box) {
        // wx does not know where GTK put its own window.
        GdkWindow* window = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            window = gtk_widget_get_window(GTK_WIDGET(box->GetHandle()));
            return window && gdk_window_is_viewable(window);
        }));
        Pump(200);
        GdkRectangle frame;
        gdk_window_get_frame_extents(window, &frame);
        screenshot = SaveScreenshot(wxRect(frame.x, frame.y, frame.width, frame.height),
                                    "message-box-question");
        gtk_dialog_response(GTK_DIALOG(box->GetHandle()), GTK_RESPONSE_YES);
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
