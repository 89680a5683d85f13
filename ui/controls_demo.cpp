/*
 * Builds a dialog whose placeholder controls are replaced by the custom classes, gives them
 * starting values and writes what they report into a text log. The constructor registers the
 * control classes, CreateFromTemplate then makes the controls, and OnInitDialog fills them and
 * binds the events. The colour messages and the remember button all end in Log, which appends to a
 * read-back text box. RunControlsDemo drives the sequence and can end it by timer.
 */
#include "ui/controls_demo.h"

#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "controls/color_messages.h"
#include "controls/color_picker.h"
#include "controls/font_combobox.h"
#include "controls/history_combo.h"
#include "resources/dialog_list.h"

namespace {

wxString ColorText(COLORREF color) {
    // Tested first because the default is a marker, not a colour to be split into channels.
    // RGB(0x46, 0x82, 0xB4) comes out as "#4682B4".
    if (color == COLOR_DEFAULT) return "default";
    return wxString::Format("#%02X%02X%02X", GetRValue(color), GetGValue(color),
                            GetBValue(color));
}

const char* MessageName(int message) {
    switch (message) {
        case COLORMSG_PREVIEW:
            return "preview";
        case COLORMSG_OPENED:
            return "opened";
        case COLORMSG_CLOSED:
            return "closed";
        case COLORMSG_ACCEPTED:
            return "accepted";
        case COLORMSG_CANCELLED:
            return "cancelled";
        default:
            return "?";
    }
}

}  // namespace

// The factories have to be in place before the template is created: OnInitDialog casts these
// controls with static_cast, which checks nothing at run time.
CControlsDemoDlg::CControlsDemoDlg(wxWindow* parent) : CDialogResize(IDD_CONTROLS_DEMO, parent) {
    SetControlFactory(IDC_DEMO_EVENT_COLOR, MakeControl<CColorPicker>);
    SetControlFactory(IDC_DEMO_BORDER_COLOR, MakeControl<CColorPicker>);
    SetControlFactory(IDC_DEMO_FONT, MakeControl<CFontCombobox>);
    SetControlFactory(IDC_DEMO_URL, MakeControl<CHistoryCombo>);
}

const ResizeMapEntry* CControlsDemoDlg::GetResizeMap() const {
    // Static because only a pointer is returned. No length goes with it, so RESIZE_MAP_END has to
    // stay last.
    static const ResizeMapEntry map[] = {
        {IDC_DEMO_URL, RESIZE_GROW_X},
        {IDC_DEMO_REMEMBER, RESIZE_MOVE_X},
        {IDC_DEMO_MESSAGES_GROUP, RESIZE_GROW_X | RESIZE_GROW_Y | RESIZE_REPAINT},
        {IDC_DEMO_MESSAGES, RESIZE_GROW_X | RESIZE_GROW_Y},
        {IDCANCEL, RESIZE_MOVE_X | RESIZE_MOVE_Y},
        RESIZE_MAP_END,
    };
    return map;
}

bool CControlsDemoDlg::OnInitDialog() {
    CDialogResize::OnInitDialog();
    InitResizing(true, true, WS_CLIPCHILDREN | WS_THICKFRAME);

    auto* eventColor = static_cast<CColorPicker*>(GetDlgItem(IDC_DEMO_EVENT_COLOR));
    eventColor->SetDefaultBoxText(u"default");
    eventColor->SetColor(COLOR_DEFAULT);
    static_cast<CColorPicker*>(GetDlgItem(IDC_DEMO_BORDER_COLOR))->SetColor(RGB(0x46, 0x82, 0xB4));
    auto* fonts = static_cast<CFontCombobox*>(GetDlgItem(IDC_DEMO_FONT));
    // Without that family the first font is taken; an empty list is left with no selection.
    if (!fonts->SetStringSelection("Liberation Sans") && fonts->GetCount() > 0)
        fonts->SetSelection(0);
    auto* url = static_cast<CHistoryCombo*>(GetDlgItem(IDC_DEMO_URL));
    url->ChangeValue("https://");
    url->ReadEntries(u"URL_History");

    // One handler serves all five types, as the event itself says which message, colour and
    // control it carries.
    for (auto type : {EVT_COLORMSG_PREVIEW, EVT_COLORMSG_OPENED, EVT_COLORMSG_CLOSED,
                      EVT_COLORMSG_ACCEPTED, EVT_COLORMSG_CANCELLED}) {
        Bind(type, [this](CColorMessageEvent& event) {
            Log(wxString::Format("%s %s (control %d)", MessageName(event.GetMessage()),
                                 ColorText(event.GetColor()), event.GetControlId()));
        });
    }
    Bind(
        wxEVT_BUTTON,
        [this, url](wxCommandEvent&) {
            // A negative index means the text was refused. The entry count is read after this
            // call, so it includes a newly added address.
            int index = url->RememberText();
            Log(index < 0 ? wxString("not remembered: empty, \"./\" or the bare \"http://\"")
                          : wxString::Format("remembered as entry %d of %zu", index,
                                             url->GetEntries().size()));
        },
        WindowIdOf(IDC_DEMO_REMEMBER));
    Log(wxString::Format("%u fonts; %zu remembered addresses", fonts->GetCount(),
                         url->GetEntries().size()));
    return true;
}

void CControlsDemoDlg::Log(const wxString& line) {
    // The line break goes before a line, not after it, so the log never ends in an empty line.
    if (auto* log = static_cast<wxTextCtrl*>(GetDlgItem(IDC_DEMO_MESSAGES)))
        log->AppendText((log->IsEmpty() ? "" : "\n") + line);
}

wxString CControlsDemoDlg::GetLog() const {
    auto* log = static_cast<wxTextCtrl*>(GetDlgItem(IDC_DEMO_MESSAGES));
    return log ? log->GetValue() : wxString();
}

int RunControlsDemo(wxWindow* parent, int closeAfterMs) {
    CControlsDemoDlg dialog(parent);
    if (!dialog.CreateFromTemplate()) return -1;
    // Declared after the dialog and so destroyed before it: the handler holds the dialog by
    // reference and must not outlive it.
    wxTimer timer;
    if (closeAfterMs > 0) {
        timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (dialog.IsModal()) dialog.EndModal(IDCANCEL);
        });
        timer.StartOnce(closeAfterMs);
    }
    return dialog.DoModal();
}
