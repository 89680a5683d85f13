/*
 * Drives real colour pickers with simulated mouse and key input and compares the messages they
 * send, in order, with the expected ones. The fixture puts one picker on a panel that records its
 * messages; a test clicks it open, moves the highlight, ends the popup and then checks both the
 * record and the picker's colour. A modal dialog hook plays the user in the colour dialog, and a
 * small dialog of its own covers data exchange. Input is asynchronous, so each step pumps events
 * before the next one looks at the result.
 */
#include "controls/color_picker.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/colordlg.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/panel.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/color_popup.h"
#include "controls/dialog.h"
#include "controls/dialog_builder.h"
#include "platform/system_metrics.h"
#include "tests/support/gui_app.h"

namespace {

constexpr int kPickerId = 147;
// A COLORREF is 0x00BBGGRR; with red and blue both FF, this one reads the same in either byte
// order.
constexpr COLORREF kMagenta = 0x00FF00FF;
// Absent from namedColors, so the popup has no cell to mark for it and starts from the
// more-colours box.
constexpr COLORREF kNotInTable = 0x00363636;

// One received event as a plain value, so a whole sequence can be compared with a single
// EXPECT_EQ.
struct Message {
    int message;
    COLORREF color;
    int controlId;
    friend bool operator==(const Message&, const Message&) = default;
};

// gtest prints mismatches through this operator. The names are indexed by distance from
// COLORMSG_PREVIEW, so they must stay in the order of the message values; a value outside the
// range prints "?".
std::ostream& operator<<(std::ostream& out, const Message& m) {
    static const char* names[] = {"PREVIEW", "OPENED", "CLOSED", "ACCEPTED", "CANCELLED"};
    const char* name = m.message >= COLORMSG_PREVIEW && m.message <= COLORMSG_CANCELLED
                           ? names[m.message - COLORMSG_PREVIEW]
                           : "?";
    char color[16];
    std::snprintf(color, sizeof color, "%08X", m.color);
    return out << name << "(" << color << ", " << m.controlId << ")";
}

// The expected messages carry kPickerId, so each comparison checks the sender's id along with the
// kind and colour.
Message Preview(COLORREF c) { return {COLORMSG_PREVIEW, c, kPickerId}; }
Message Opened(COLORREF c) { return {COLORMSG_OPENED, c, kPickerId}; }
Message Closed(COLORREF c) { return {COLORMSG_CLOSED, c, kPickerId}; }
Message Accepted(COLORREF c) { return {COLORMSG_ACCEPTED, c, kPickerId}; }
Message Cancelled(COLORREF c) { return {COLORMSG_CANCELLED, c, kPickerId}; }

// Answers every modal dialog at once, recording the colour dialogs it saw.
class ColorDialogAnswer : public wxModalDialogHook {
public:
    // The hook works from construction to destruction, so the object must exist before the click
    // that opens the dialog.
    ColorDialogAnswer(int answer, COLORREF chosen = 0) : answer_(answer), chosen_(chosen) {
        Register();
    }
    ~ColorDialogAnswer() override { Unregister(); }
    int shown = 0;
    wxColour preset;
    bool full = false;

protected:
    // wx calls this before showing a modal dialog; a result other than wxID_NONE becomes the
    // result of ShowModal and the dialog never appears.
    int Enter(wxDialog* dialog) override {
        auto* colors = dynamic_cast<wxColourDialog*>(dialog);
        if (!colors) {
            ADD_FAILURE() << "a modal dialog that is not the colour dialog";
            // Cancelling keeps an unexpected dialog from blocking the test, which has already been
            // marked as failed.
            return wxID_CANCEL;
        }
        ++shown;
        // Read before the selection is overwritten below, so it is what the popup had preset.
        preset = colors->GetColourData().GetColour();
        full = colors->GetColourData().GetChooseFull();
        // What the user picks lives in the GTK dialog; wx reads it from there after OK.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        GtkColorSelection* selection = GTK_COLOR_SELECTION(gtk_color_selection_dialog_get_color_selection(
            GTK_COLOR_SELECTION_DIALOG(colors->GetHandle())));
        // GDK wants channels from 0 to 1, and the lowest byte of a COLORREF is red: 0x00123456 has
        // red 0x56, which is 86 / 255, about 0.34.
        GdkRGBA rgba{GetRValue(chosen_) / 255.0, GetGValue(chosen_) / 255.0,
                     GetBValue(chosen_) / 255.0, 1.0};
        gtk_color_selection_set_current_rgba(selection, &rgba);
#pragma GCC diagnostic pop
        // The colour is set for a Cancel answer too, so that case shows the choice being dropped.
        return answer_;
    }
    void Exit(wxDialog*) override {}

private:
    int answer_;
    COLORREF chosen_;
};

class ColorPickerTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // A skip or failure in the base SetUp only returns from there, so it has to be checked
        // here. frame_ then stays null, which TearDown allows for.
        if (IsSkipped() || HasFatalFailure()) return;
        frame_ = new wxFrame(nullptr, wxID_ANY, "Pickers", wxPoint(100, 100), wxSize(420, 300));
        // A frame would stretch its only child over itself.
        panel_ = new wxPanel(frame_);
        picker_ = new CColorPicker(panel_, WindowIdOf(kPickerId), wxPoint(20, 20),
                                   wxSize(128, 40));
        for (auto type : {EVT_COLORMSG_PREVIEW, EVT_COLORMSG_OPENED, EVT_COLORMSG_CLOSED,
                          EVT_COLORMSG_ACCEPTED, EVT_COLORMSG_CANCELLED}) {
            // Bound on the picker's parent, where its messages arrive. A picker in another window,
            // such as the one in EventDialog, leaves received_ alone.
            panel_->Bind(type, [this](CColorMessageEvent& event) {
                received_.push_back({event.GetMessage(), event.GetColor(), event.GetControlId()});
            });
        }
        ASSERT_TRUE(ShowAndWait(frame_));
    }
    void TearDown() override {
        // Destroy only schedules a top-level window for deletion; the Pump after it lets that
        // happen before the next test.
        if (frame_) frame_->Destroy();
        Pump();
    }

    // An open popup is a child of its picker. Null means none is open; a null argument means the
    // fixture's picker.
    CColorPopup* Popup(CColorPicker* picker = nullptr) const {
        for (wxWindow* child : (picker ? picker : picker_)->GetChildren())
            if (auto* popup = dynamic_cast<CColorPopup*>(child)) return popup;
        return nullptr;
    }
    // Clicks the picker as a user would and waits for its popup.
    CColorPopup* Click(CColorPicker* picker = nullptr) {
        picker = picker ? picker : picker_;
        wxUIActionSimulator mouse;
        mouse.MouseMove(picker->GetScreenRect().GetPosition() + wxPoint(10, 8));
        Pump();
        mouse.MouseClick();
        // The outcome of the wait is not checked, so callers assert that the returned popup is not
        // null.
        PumpUntil([&] { return Popup(picker) && Popup(picker)->IsShown(); });
        Pump();
        return Popup(picker);
    }
    void Key(int key) {
        wxUIActionSimulator().Char(key);
        Pump();
    }
    // Moves the mouse to a point of the popup's client area.
    void MouseTo(CColorPopup* popup, CPoint client) {
        // The simulator takes screen coordinates, while the grid's rectangles are relative to the
        // canvas.
        wxUIActionSimulator().MouseMove(popup->canvas()->ClientToScreen(wxPoint(client.x, client.y)));
        Pump();
    }
    static CPoint Centre(const CRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    // Once this holds, a popup pointer taken earlier must no longer be used.
    bool PopupGone() {
        return PumpUntil([&] { return Popup() == nullptr; });
    }

    wxFrame* frame_ = nullptr;
    wxPanel* panel_ = nullptr;
    CColorPicker* picker_ = nullptr;
    std::vector<Message> received_;
};

TEST_F(ColorPickerTest, SizesItselfWhateverTheTemplateSaid) {
    int e = GetSystemMetrics(SM_CXEDGE), f = GetSystemMetrics(SM_CYEDGE);
    // s is the side of the square arrow. With edges of 2 and thumbs of 16 it is max(10, 16) = 16,
    // so the picker is 16 + 4 = 20 high, its arrow spans x 110 to 126, and the narrow picker grows
    // to 2 * 18 = 36 wide.
    int s = std::max({5 * e, GetSystemMetrics(SM_CXHTHUMB), 5 * f, GetSystemMetrics(SM_CYVTHUMB)});
    EXPECT_EQ(wxSize(128, s + 2 * f), picker_->GetSize());
    EXPECT_EQ(wxPoint(20, 20), picker_->GetPosition()) << "the top-left corner stays";
    auto* narrow = new CColorPicker(panel_, wxID_ANY, wxPoint(20, 60), wxSize(10, 5));
    EXPECT_EQ(wxSize(2 * (s + e), s + 2 * f), narrow->GetSize()) << "never narrower than its arrow";
    EXPECT_EQ((CRect{128 - s - e, f, 128 - e, s + f}), picker_->GetArrowRect());
}

TEST_F(ColorPickerTest, PaintsItsColourAndTheButtonFaceForTheDefault) {
    auto* plain = new CColorPicker(panel_, wxID_ANY, wxPoint(20, 60), wxSize(128, 20));
    plain->SetColor(COLOR_DEFAULT);
    picker_->SetColor(RGB(0xFF, 0x00, 0x00));
    auto* classic =
        new CColorPicker(panel_, wxID_ANY, wxPoint(20, 100), wxSize(128, 20), 0, ThemeEntryPoints{});
    classic->SetColor(RGB(0x00, 0x80, 0x00));
    auto* disabled = new CColorPicker(panel_, wxID_ANY, wxPoint(20, 140), wxSize(128, 20));
    disabled->SetColor(RGB(0x00, 0x80, 0x00));
    // The green set before must not show once the control is disabled.
    disabled->Disable();
    // Pixels are read from the screen itself, so pending paints must be done first.
    Pump();
    auto swatch = [](CColorPicker* p) {
        wxPoint corner = p->GetScreenPosition();
        return ScreenPixel(corner.x + 20, corner.y + p->GetSize().y / 2);
    };
    EXPECT_EQ(RGB(0xFF, 0x00, 0x00), swatch(picker_));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), swatch(plain)) << "COLOR_DEFAULT shows the button face";
    EXPECT_EQ(RGB(0x00, 0x80, 0x00), swatch(classic));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), swatch(disabled)) << "disabled shows the button face";
    EXPECT_TRUE(picker_->DrewThemedArrow());
    EXPECT_FALSE(classic->DrewThemedArrow()) << "no theme answers: the classic arrow";
    SaveScreenshot(frame_, "color_pickers");
}

TEST_F(ColorPickerTest, OpensBelowItselfMarkingTheInitialColour) {
    picker_->SetColor(kMagenta);
    CColorPopup* popup = Click();
    ASSERT_NE(nullptr, popup);
    EXPECT_TRUE(picker_->IsPopupOpen());
    wxRect pickerRect = picker_->GetScreenRect();
    // GetBottom is the last row inside a wxRect: a picker at y 100 with height 20 ends at 119, and
    // the popup starts at 120.
    EXPECT_EQ(wxPoint(pickerRect.GetLeft(), pickerRect.GetBottom() + 1), popup->GetPosition());
    EXPECT_EQ(54, popup->initialCell()) << "Magenta: row 3, column 12";
    EXPECT_EQ(CELL_NONE, popup->hotCell());
    EXPECT_FALSE(popup->grid().HasDefaultBox());
    EXPECT_TRUE(popup->grid().HasMoreColorsBox());
    // Opening marks the initial cell without highlighting it, so no preview has been sent yet.
    EXPECT_EQ(std::vector<Message>{Opened(kMagenta)}, received_);
    // With the mouse captured, a click outside the popup still reaches it and can cancel.
    EXPECT_TRUE(popup->canvas()->HasCapture());

    MouseTo(popup, Centre(popup->grid().PlaceRect(54)));
    wxToolTip* tip = popup->canvas()->GetToolTip();
    ASSERT_NE(nullptr, tip);
    EXPECT_EQ("Magenta", tip->GetTip());
    SaveScreenshot(popup, "color_popup_without_default_box");
    Key(WXK_ESCAPE);
    EXPECT_TRUE(PopupGone());
}

TEST_F(ColorPickerTest, KeyboardAndMouseMoveTheHighlightAndEnterAccepts) {
    picker_->SetDefaultBoxText(u"default");
    picker_->SetColor(kNotInTable);
    CColorPopup* popup = Click();
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(CELL_MORE_COLORS, popup->initialCell()) << "a colour not in the table";
    Key(WXK_DOWN);
    EXPECT_EQ(CELL_MORE_COLORS, popup->hotCell()) << "nothing highlighted: the fallback";
    // Down from the more-colours box at the end wraps round to the default box at the start; the
    // next Down enters the colours at cell 0.
    Key(WXK_DOWN);
    EXPECT_EQ(CELL_DEFAULT, popup->hotCell());
    Key(WXK_DOWN);
    Key(WXK_RIGHT);
    EXPECT_EQ(1, popup->hotCell());
    MouseTo(popup, Centre(popup->grid().PlaceRect(20)));
    EXPECT_EQ(20, popup->hotCell());
    SaveScreenshot(popup, "color_popup_with_default_box");
    Key(WXK_RETURN);
    EXPECT_TRUE(PopupGone());

    COLORREF chosen = namedColors[20].color;
    // One preview for each highlight: the more-colours box previews the initial colour, then come
    // the default box, cells 0 and 1, and the mouse's cell 20. CLOSED comes before ACCEPTED, and
    // both carry the final colour.
    std::vector<Message> expected = {Opened(kNotInTable),       Preview(kNotInTable),
                                     Preview(COLOR_DEFAULT),    Preview(namedColors[0].color),
                                     Preview(namedColors[1].color), Preview(chosen),
                                     Closed(chosen),            Accepted(chosen)};
    EXPECT_EQ(expected, received_);
    EXPECT_EQ(chosen, picker_->GetColor());
    EXPECT_FALSE(picker_->IsPopupOpen());
}

TEST_F(ColorPickerTest, TheDefaultBoxGivesColorDefault) {
    // The default box exists only when it has a text; without this line the popup has none to
    // click.
    picker_->SetDefaultBoxText(u"default");
    picker_->SetColor(kMagenta);
    CColorPopup* popup = Click();
    ASSERT_NE(nullptr, popup);
    MouseTo(popup, Centre(popup->grid().defaultBoxRect()));
    EXPECT_EQ(CELL_DEFAULT, popup->hotCell());
    wxUIActionSimulator().MouseClick();
    EXPECT_TRUE(PopupGone());
    EXPECT_EQ(COLOR_DEFAULT, picker_->GetColor());
    // Guards back(), which must not be called on an empty vector.
    ASSERT_GE(received_.size(), 2u);
    EXPECT_EQ(Accepted(COLOR_DEFAULT), received_.back());
}

TEST_F(ColorPickerTest, EscapeAndAClickOutsideCancelWithTheInitialColour) {
    for (bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "click outside");
        // Both rounds share one fixture, so the first round's messages must go before the second
        // is compared.
        received_.clear();
        picker_->SetColor(kMagenta);
        CColorPopup* popup = Click();
        ASSERT_NE(nullptr, popup);
        Key(WXK_RIGHT);
        Key(WXK_RIGHT);
        EXPECT_EQ(0, popup->hotCell()) << "the more-colours box first, then cell 0";
        if (escape) {
            Key(WXK_ESCAPE);
        } else {
            wxUIActionSimulator mouse;
            // Well outside the frame, which covers 100 to 520 across and 100 to 400 down, and
            // outside the popup below the picker.
            mouse.MouseMove(900, 900);
            Pump();
            mouse.MouseClick();
        }
        EXPECT_TRUE(PopupGone());
        // Cell 0 was previewed last, yet the closing messages return to the initial colour, so a
        // listener can undo its preview.
        std::vector<Message> expected = {Opened(kMagenta), Preview(kMagenta),
                                         Preview(namedColors[0].color), Closed(kMagenta),
                                         Cancelled(kMagenta)};
        EXPECT_EQ(expected, received_);
        EXPECT_EQ(kMagenta, picker_->GetColor());
    }
}

TEST_F(ColorPickerTest, AReleaseOnTheMarginAcceptsTheHighlightedColour) {
    picker_->SetColor(kMagenta);
    CColorPopup* popup = Click();
    ASSERT_NE(nullptr, popup);
    MouseTo(popup, Centre(popup->grid().PlaceRect(30)));
    CRect window = popup->grid().windowRect();
    // The last pixel inside the popup's window, beyond the cells. Cell 30 stays highlighted there,
    // and the click accepts it.
    MouseTo(popup, {window.Width() - 1, window.Height() - 1});
    EXPECT_EQ(30, popup->hotCell()) << "the margin highlights nothing new";
    wxUIActionSimulator().MouseClick();
    EXPECT_TRUE(PopupGone());
    EXPECT_EQ(namedColors[30].color, picker_->GetColor());
}

TEST_F(ColorPickerTest, MoreColorsPreviewsTheInitialColourAndItsDialogDecides) {
    const struct {
        int answer;
        COLORREF chosen;
        Message end;
    } cases[] = {
        {wxID_CANCEL, 0x00123456, Cancelled(kMagenta)},
        {wxID_OK, 0x00123456, Accepted(0x00123456)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer == wxID_OK ? "OK" : "Cancel");
        received_.clear();
        picker_->SetColor(kMagenta);
        CColorPopup* popup = Click();
        ASSERT_NE(nullptr, popup);
        MouseTo(popup, Centre(popup->grid().moreColorsRect()));
        EXPECT_EQ(CELL_MORE_COLORS, popup->hotCell());
        // Must be in place before the click: it answers the dialog that the click opens, which
        // would otherwise wait for a user.
        ColorDialogAnswer dialog(c.answer, c.chosen);
        wxUIActionSimulator().MouseClick();
        EXPECT_TRUE(PopupGone());
        EXPECT_EQ(1, dialog.shown);
        EXPECT_EQ(wxColour(0xFF, 0x00, 0xFF), dialog.preset) << "preset to the initial colour";
        EXPECT_TRUE(dialog.full);
        COLORREF final = c.end.color;
        // CLOSED already holds the dialog's outcome, so it is sent only after the dialog has
        // answered: 0x00123456 after OK, magenta after Cancel.
        std::vector<Message> expected = {Opened(kMagenta), Preview(kMagenta), Closed(final), c.end};
        EXPECT_EQ(expected, received_);
        EXPECT_EQ(final, picker_->GetColor());
    }
}

TEST_F(ColorPickerTest, AnotherApplicationTakingTheFocusCancels) {
    picker_->SetColor(kMagenta);
    CColorPopup* popup = Click();
    ASSERT_NE(nullptr, popup);
    Key(WXK_DOWN);
    OtherApplication other;
    ASSERT_TRUE(other.TakeFocus());
    EXPECT_TRUE(PopupGone());
    ASSERT_FALSE(received_.empty());
    EXPECT_EQ(Cancelled(kMagenta), received_.back());
    EXPECT_EQ(kMagenta, picker_->GetColor());
}

TEST_F(ColorPickerTest, NearTheScreensBottomThePopupOpensAbove) {
    frame_->Move(900, 900);
    // The window manager moves the frame in its own time and may adjust the place, so any position
    // from 850 down will do.
    ASSERT_TRUE(PumpUntil([&] { return frame_->GetScreenPosition().y >= 850; }));
    CColorPopup* popup = Click();
    ASSERT_NE(nullptr, popup);
    wxRect picker = picker_->GetScreenRect();
    wxRect rect = popup->GetScreenRect();
    // The popup's last row lies directly above the picker's first, with no gap or overlap.
    EXPECT_EQ(picker.GetTop(), rect.GetBottom() + 1) << "its bottom meets the picker's top";
    EXPECT_LE(rect.GetRight(), GetSystemMetrics(SM_CXSCREEN) - 1) << "shifted left onto the screen";
    Key(WXK_ESCAPE);
    EXPECT_TRUE(PopupGone());
}

TEST_F(ColorPickerTest, SpaceOpensThePopupFromTheKeyboard) {
    picker_->SetFocus();
    // The focus has to arrive before the key is sent, or the space would go elsewhere.
    Pump();
    Key(' ');
    ASSERT_TRUE(PumpUntil([&] { return Popup() != nullptr; }));
    Pump();
    Key(WXK_RETURN);
    EXPECT_TRUE(PopupGone());
    EXPECT_EQ(Accepted(picker_->GetColor()), received_.back()) << "Enter at once accepts the initial colour";
}

// Positions and sizes are in dialog units. The picker's width of 100 is what the test later
// converts with ToPixelsX.
constexpr DialogItem kEventItems[] = {
    {kPickerId, DialogItemKind::PushButton, u"Color", {60, 70, 100, 12}, WS_TABSTOP},
    {IDOK, DialogItemKind::DefaultButton, u"OK", {250, 174, 50, 14}, WS_TABSTOP},
};
// The number 30011 must agree with the one EventDialog passes to CDialog and with the resource
// name "#30011".
constexpr DialogTemplate kEventTemplate = {30011, u"Event", 363, 195, u"MS Sans Serif", 8,
                                           DS_MODALFRAME | WS_CAPTION | WS_SYSMENU, kEventItems};

class EventDialog : public CDialog {
public:
    // The template describes kPickerId as a push button; the factory puts a CColorPicker in its
    // place, which the casts of GetDlgItem rely on.
    EventDialog() : CDialog(30011) { SetControlFactory(kPickerId, MakeControl<CColorPicker>); }
    COLORREF eventColor = kMagenta;

protected:
    bool OnInitDialog() override {
        dynamic_cast<CColorPicker*>(GetDlgItem(kPickerId))->SetDefaultBoxText(u"default");
        return CDialog::OnInitDialog();
    }
    // Serves both directions: eventColor goes into the picker before the dialog shows and comes
    // back from it on OK.
    void DoDataExchange(CDataExchange* dx) override { DDX_PickerColor(dx, kPickerId, eventColor); }
};

TEST_F(ColorPickerTest, DataExchangeGivesTheLastAcceptedColour) {
    const ResourceEntry entries[] = {DialogResourceEntry(u"#30011", kEventTemplate)};
    RegisterResourceTable(entries);
    EventDialog dialog;
    // The steps run while DoModal holds the test, so the driver has to exist before that call.
    ModalDriver driver([&](wxDialog*) {
        auto* picker = dynamic_cast<CColorPicker*>(dialog.GetDlgItem(kPickerId));
        ASSERT_NE(nullptr, picker);
        EXPECT_EQ(kMagenta, picker->GetColor()) << "loaded before the dialog shows";
        DialogBaseUnits units = dialog.GetBaseUnits();
        EXPECT_EQ(ToPixelsX(100, units), picker->GetSize().x) << "the template's width stays";
        picker->OpenPopup();
        Pump();
        Key(WXK_UP);
        EXPECT_EQ(0u, received_.size()) << "the dialog is the parent, not the panel";
        Key(WXK_RETURN);
        Pump();
        EXPECT_EQ(COLOR_DEFAULT, picker->GetColor()) << "Up from nothing: the default box";
        // The mouse reaches the popup over the modal dialog too.
        CColorPopup* popup = Click(picker);
        ASSERT_NE(nullptr, popup);
        MouseTo(popup, Centre(popup->grid().PlaceRect(5)));
        wxUIActionSimulator().MouseClick();
        Pump();
        EXPECT_EQ(namedColors[5].color, picker->GetColor());
        // Sends the OK button its click event directly, which ends DoModal with IDOK and stores
        // the picker's colour.
        wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
        dialog.GetDlgItem(IDOK)->GetEventHandler()->ProcessEvent(click);
    });
    EXPECT_EQ(IDOK, dialog.DoModal());
    // Two colours were accepted, first COLOR_DEFAULT and then cell 5; only the last one reaches
    // eventColor.
    EXPECT_EQ(namedColors[5].color, dialog.eventColor);
    // The table is a local array, so it is withdrawn before the test returns.
    UnregisterResourceTable(entries);
}

}  // namespace
