/*
 * CreateFromTemplate does the building, once, and DoModal calls it before each run. It makes the
 * window, then the area with the controls, then settles the size, and binds the events that lead
 * to OnInitDialog, OnOK and OnCancel. Members reach the controls as the dialog initializes and
 * come back only in OnOK. Both endings go through EndDialog, whose result DoModal returns.
 */
#include "controls/dialog.h"

#include <wx/button.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "controls/dialog_area.h"
#include "platform/window_front.h"

namespace {

long FrameStyle(unsigned style) {
    long wx = wxCAPTION;
    if (style & WS_SYSMENU) wx |= wxSYSTEM_MENU | wxCLOSE_BOX;
    if (style & WS_THICKFRAME) wx |= wxRESIZE_BORDER;
    // A maximize box without a sizing border is ignored.
    if ((style & WS_THICKFRAME) && (style & WS_MAXIMIZEBOX)) wx |= wxMAXIMIZE_BOX;
    return wx;
}

}  // namespace

CDialog::CDialog(int templateId, wxWindow* parent) : templateId_(templateId), parent_(parent) {}

const DialogTemplate* CDialog::GetTemplate() const { return FindDialogTemplate(templateId_); }

// A second factory for the same id replaces the first.
void CDialog::SetControlFactory(int templateId, ControlFactory factory) {
    factories_[templateId] = std::move(factory);
}

bool CDialog::CreateFromTemplate() {
    if (built_) return true;
    const DialogTemplate* dialog = GetTemplate();
    if (!dialog) return false;
    if (!Create(parent_, wxID_ANY, wxString::FromUTF8(CString(dialog->caption).ToUtf8()),
                wxDefaultPosition, wxDefaultSize, FrameStyle(dialog->style)))
        return false;
    area_ = new CDialogArea;
    area_->Create(this);
    const wxSize content = area_->BuildItems(*dialog, factories_);
    // Has to follow BuildItems, which gives the area the template's font as its last step.
    SetFont(area_->GetFont());
    units_ = MeasureBaseUnits(area_, area_->GetFont());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(area_, 1, wxEXPAND);
    SetSizer(sizer);
    // A screen too small for the dialog (or a large desktop font) scrolls its controls; one
    // that scrolls up and down takes the width of the scroll bar where there is room.
    wxSize client = ClientSizeOnScreen(this, content);
    // With content of 400 x 900 and room for 800 in height, the second call asks for 400 plus the
    // bar's width, again limited to the screen.
    if (client.y < content.y)
        client = ClientSizeOnScreen(
            this,
            wxSize(content.x + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this), content.y));
    SetClientSize(client);
    KeepOnScreenWhenShown(this);
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent&) { OnInitDialog(); });
    // The builder gives IDOK and IDCANCEL controls wx's own ids, so the template's buttons arrive
    // here. The events are not skipped, which leaves the ending to the virtual methods.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
    Centre();
    BringToFrontWhenShown(this);
    built_ = true;
    return true;
}

int CDialog::DoModal() {
    if (!CreateFromTemplate()) return -1;
    int result = ShowModal();
    GiveFocusBack(GetParent());
    // EndDialog's values pass through unchanged; only an ending with wx's own ids is translated.
    return result == wxID_OK ? IDOK : result == wxID_CANCEL ? IDCANCEL : result;
}

bool CDialog::UpdateData(bool saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return true;
}

// Outside a modal run the window is only hidden and result is dropped.
void CDialog::EndDialog(int result) {
    if (IsModal())
        EndModal(result);
    else
        Hide();
}

bool CDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CDialog::OnOK() {
    if (!UpdateData(true)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }
