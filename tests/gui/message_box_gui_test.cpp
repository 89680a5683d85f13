#include "platform/message_box_gui.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>

#include <string>
#include <vector>

#include "platform/message_box.h"
#include "tests/support/gui_app.h"

namespace {

// Records every modal dialog and answers it with OK, as a user would.
class RecordingHook : public wxModalDialogHook {
public:
    struct Shown {
        wxString message;
        wxString caption;
        long style;
        wxWindow* parent;
    };
    std::vector<Shown> shown;

protected:
    int Enter(wxDialog* dialog) override {
        auto* box = dynamic_cast<wxGenericMessageDialog*>(dialog);
        // Other dialogs run as they would.
        if (!box) return wxID_NONE;
        shown.push_back(
            {box->GetMessage(), box->GetCaption(), box->GetMessageDialogStyle(), box->GetParent()});
        return wxID_OK;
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

}  // namespace
