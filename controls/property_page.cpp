/*
 * A page passes through three stages: constructed with just a template id, given an empty window
 * by CreatePage, and filled by BuildControls at its first activation. built_ marks the last stage,
 * and until it is set UpdateData does nothing and answers false. The sheet drives the later steps
 * through OnNotify, where a handler's bool becomes 0 or 1.
 */
#include "controls/property_page.h"

CPropertyPage::CPropertyPage(int templateId) : templateId_(templateId) {}

const DialogTemplate* CPropertyPage::GetTemplate() const { return FindDialogTemplate(templateId_); }

CString CPropertyPage::GetCaption() const {
    const DialogTemplate* dialog = GetTemplate();
    return dialog ? CString(dialog->caption) : CString();
}

void CPropertyPage::SetControlFactory(int templateId, ControlFactory factory) {
    factories_[templateId] = std::move(factory);
}

bool CPropertyPage::CreatePage(wxWindow* parent) {
    const DialogTemplate* dialog = GetTemplate();
    if (!dialog) return false;
    if (!CDialogArea::Create(parent)) return false;
    // BuildControls later measures the base units from this font.
    SetFont(DialogFont(*dialog));
    return true;
}

bool CPropertyPage::BuildControls() {
    if (built_) return true;
    const DialogTemplate* dialog = GetTemplate();
    if (!dialog || !GetHandle()) return false;
    BuildItems(*dialog, factories_);
    units_ = MeasureBaseUnits(this, GetFont());
    // Set before OnInitDialog, whose UpdateData would otherwise refuse to load the members.
    built_ = true;
    OnInitDialog();
    // Where OnInitDialog left the controls is where the layout starts from.
    StartLayout(GetResizeMap());
    return true;
}

const ResizeMapEntry* CPropertyPage::GetResizeMap() const {
    static const ResizeMapEntry map[] = {RESIZE_MAP_END};
    return map;
}

bool CPropertyPage::UpdateData(bool saveAndValidate) {
    if (!built_) return false;
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return true;
}

bool CPropertyPage::OnInitDialog() { return UpdateData(false); }

bool CPropertyPage::OnSetActive() {
    if (!built_) return BuildControls();
    return UpdateData(false);
}

// Once the controls exist UpdateData answers true whatever DoDataExchange finds, so a page that
// wants to refuse must override this.
bool CPropertyPage::OnKillActive() { return UpdateData(true); }

int CPropertyPage::OnNotify(int code) {
    switch (code) {
        case PSN_SETACTIVE:
            return OnSetActive();
        case PSN_KILLACTIVE:
            return OnKillActive();
        case PSN_APPLY:
            OnOK();
            return true;
        case PSN_RESET:
            OnCancel();
            return true;
        default:
            return 0;
    }
}
