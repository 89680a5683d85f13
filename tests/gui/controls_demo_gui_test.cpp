/*
 * Opens the controls demo dialog and works it with simulated mouse and keyboard input, then reads
 * the results from its controls and its message log. The fixture creates and shows a new dialog
 * for each of its tests, and Item fetches a control by template id and expected class. Input is
 * followed by a Pump or a PumpUntil, because the controls react only once the event loop has run.
 * The last test uses no fixture dialog: it runs the swhost program and checks its status and
 * output.
 */
#include "ui/controls_demo.h"

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include "controls/color_picker.h"
#include "controls/color_popup.h"
#include "controls/font_combobox.h"
#include "controls/history_combo.h"
#include "resources/dialog_list.h"
#include "tests/support/gui_app.h"
#include "tests/support/swhost_run.h"
#include "tests/support/temp_folder.h"

namespace {

class ControlsDemoTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Made on the heap because TearDown ends it with Destroy, which deletes the window itself.
        dialog_ = new CControlsDemoDlg;
        ASSERT_TRUE(dialog_->CreateFromTemplate());
        dialog_->Move(60, 60);
        ASSERT_TRUE(ShowAndWait(dialog_));
    }
    void TearDown() override {
        if (dialog_) dialog_->Destroy();
        Pump();
    }
    template <typename T>
    T* Item(int id) const {
        // Gives null both for an id that is not in the dialog and for a control of another class,
        // so a null check covers both.
        return dynamic_cast<T*>(dialog_->GetDlgItem(id));
    }
    void ClickAt(wxPoint screen) {
        wxUIActionSimulator mouse;
        // The move is pumped on its own, so that the window under the pointer has seen it arrive
        // before the button goes down.
        mouse.MouseMove(screen);
        Pump();
        mouse.MouseClick();
        Pump();
    }
    CControlsDemoDlg* dialog_ = nullptr;
};

TEST_F(ControlsDemoTest, HoldsOneOfEachControl) {
    auto* eventColor = Item<CColorPicker>(IDC_DEMO_EVENT_COLOR);
    auto* borderColor = Item<CColorPicker>(IDC_DEMO_BORDER_COLOR);
    ASSERT_TRUE(eventColor && borderColor);
    // The event picker offers a default box with this text, while the border picker has no text
    // for one.
    EXPECT_EQ(CString(u"default"), eventColor->GetDefaultBoxText());
    EXPECT_TRUE(borderColor->GetDefaultBoxText().IsEmpty());
    auto* fonts = Item<CFontCombobox>(IDC_DEMO_FONT);
    ASSERT_NE(nullptr, fonts);
    EXPECT_EQ("Liberation Sans", fonts->GetStringSelection());
    ASSERT_NE(nullptr, Item<CHistoryCombo>(IDC_DEMO_URL));
    EXPECT_TRUE(dialog_->HasGrip());
    SaveScreenshot(dialog_, "controls_demo");
}

TEST_F(ControlsDemoTest, LogsTheColourMessagesAndRemembersAddresses) {
    auto* eventColor = Item<CColorPicker>(IDC_DEMO_EVENT_COLOR);
    // The offset lands inside the control, a little in from its top left corner.
    ClickAt(eventColor->GetScreenRect().GetPosition() + wxPoint(10, 8));
    ASSERT_TRUE(PumpUntil([&] { return eventColor->IsPopupOpen(); }));
    wxUIActionSimulator keys;
    keys.Char(WXK_RIGHT);  // nothing highlighted: the more-colours box
    Pump();
    keys.Char(WXK_RIGHT);  // then the default box
    Pump();
    keys.Char(WXK_RIGHT);  // then cell 0, black
    Pump();
    // The open popup is a child of the picker, so it is found there without the picker having to
    // expose it.
    for (wxWindow* child : eventColor->GetChildren()) {
        if (auto* popup = dynamic_cast<CColorPopup*>(child)) {
            wxRect area = dialog_->GetScreenRect().Union(popup->GetScreenRect());
            SaveScreenshot(area, "controls_demo_with_popup");
        }
    }
    // Return takes the highlighted cell and closes the popup, so the colour is read only after the
    // popup has gone.
    keys.Char(WXK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return !eventColor->IsPopupOpen(); }));
    EXPECT_EQ(RGB(0, 0, 0), eventColor->GetColor());
    wxString log = dialog_->GetLog();
    // Three Right keys give three previews: the more-colours box still previews as default, the
    // default box does too, and cell 0 gives #000000. The popup reports closed before the picker
    // reports accepted, and Find needs these lines to be adjacent and in this order.
    EXPECT_NE(wxNOT_FOUND, log.Find("opened default (control 1101)\n"
                                    "preview default (control 1101)\n"
                                    "preview default (control 1101)\n"
                                    "preview #000000 (control 1101)\n"
                                    "closed #000000 (control 1101)\n"
                                    "accepted #000000 (control 1101)"))
        << log;

    auto* url = Item<CHistoryCombo>(IDC_DEMO_URL);
    url->ChangeValue(" https://example.com/calendar ");
    ClickAt(dialog_->GetDlgItem(IDC_DEMO_REMEMBER)->GetScreenRect().GetPosition() +
            wxPoint(10, 8));
    EXPECT_NE(wxNOT_FOUND, url->FindString("https://example.com/calendar")) << "trimmed";
    EXPECT_NE(wxNOT_FOUND, dialog_->GetLog().Find("remembered as entry")) << dialog_->GetLog();
    SaveScreenshot(dialog_, "controls_demo_after_use");
}

TEST_F(ControlsDemoTest, TheHistoryBoxTheLogAndTheButtonsFollowTheEdges) {
    wxRect url = dialog_->GetDlgItem(IDC_DEMO_URL)->GetRect();
    wxRect log = dialog_->GetDlgItem(IDC_DEMO_MESSAGES)->GetRect();
    wxRect close = dialog_->GetDlgItem(IDCANCEL)->GetRect();
    wxRect picker = dialog_->GetDlgItem(IDC_DEMO_EVENT_COLOR)->GetRect();
    // Growing by different amounts in width and height shows which edges a control follows. The
    // history box gains 120 in width, the log gains 120 by 60, and the Cancel button keeps to the
    // corner by moving 120 right and 60 down.
    const wxSize grown = dialog_->GetSize() + wxSize(120, 60);
    dialog_->SetSize(grown);
    // A new size may take effect only after events are handled, and the layout is measured after
    // that.
    ASSERT_TRUE(PumpUntil([&] { return dialog_->GetSize() == grown; }));
    EXPECT_EQ(url.width + 120, dialog_->GetDlgItem(IDC_DEMO_URL)->GetRect().width);
    EXPECT_EQ(log.GetSize() + wxSize(120, 60), dialog_->GetDlgItem(IDC_DEMO_MESSAGES)->GetSize());
    EXPECT_EQ(close.GetTopLeft() + wxPoint(120, 60),
              dialog_->GetDlgItem(IDCANCEL)->GetRect().GetTopLeft());
    EXPECT_EQ(picker, dialog_->GetDlgItem(IDC_DEMO_EVENT_COLOR)->GetRect()) << "not in the map";
}

// Has a fixture of its own because ControlsDemoTest would open a second demo window in this
// process.
class SwhostControls : public GuiTest {};

TEST_F(SwhostControls, OpensTheWindowUnderADisplay) {
    TempFolder folder;
    SwhostOutcome run = RunSwhost(folder.path(), {"controls", "--close-after", "1"}, "", 60);
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_EQ("closed the controls window\n", run.out);
    // Error output must be empty, so even a warning printed by the toolkit fails the test.
    EXPECT_EQ("", run.err);
}

}  // namespace
