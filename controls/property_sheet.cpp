/*
 * Runs a set of pages as one modal dialog. DoModal has Build make and size the window and show the
 * start page, then waits in ShowModal until OnOK or OnCancel ends it. Tab changes and buttons
 * reach the pages as OnNotify codes, and pages without controls are left out of saving, applying
 * and cancelling. pages_ and the notebook's tabs share one order, so an index is good for both.
 */
#include "controls/property_sheet.h"

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cstdio>

#include "controls/dialog_area.h"
#include "controls/dialog_builder.h"
#include "controls/property_page.h"
#include "platform/application_profile.h"
#include "platform/window_front.h"

namespace {

// The button row below the tabs, as a template of its own so that its buttons take the pages'
// font and the templates' tighter padding: 50 x 14 dialog units each, 4 apart.
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 4;
constexpr int kMargin = 7;  // dialog units around the tabs and below the buttons

constexpr DialogItem kButtonsWithHelp[] = {
    {IDOK, DialogItemKind::DefaultButton, u"OK", {0, 0, kButtonWidth, kButtonHeight}, WS_TABSTOP},
    {IDCANCEL, DialogItemKind::PushButton, u"Cancel",
     {kButtonWidth + kButtonGap, 0, kButtonWidth, kButtonHeight}, WS_TABSTOP},
    {IDHELP, DialogItemKind::PushButton, u"Help",
     {2 * (kButtonWidth + kButtonGap), 0, kButtonWidth, kButtonHeight}, WS_TABSTOP},
};

// Takes the first count entries of kButtonsWithHelp, so Help must stay last there. The width is 3
// * 50 + 2 * 4 = 158 units with Help and 2 * 50 + 4 = 104 without.
DialogTemplate ButtonRow(const DialogTemplate& page, bool withHelp) {
    const int count = withHelp ? 3 : 2;
    return {0,
            u"",
            count * kButtonWidth + (count - 1) * kButtonGap,
            kButtonHeight,
            page.fontFace,
            page.pointSize,
            0,
            std::span<const DialogItem>(kButtonsWithHelp, count)};
}

// The size the designer last gave the sheet, among the running application's settings.
constexpr const char16_t* kSection = u"Settings";
constexpr const char16_t* kSizeEntry = u"PropertySheetSize";

// "800x600" gives 800 by 600. Text without both numbers gives 0 by 0, which enlarges nothing when
// Build passes it to IncTo.
wxSize RememberedSize() {
    int width = 0, height = 0;
    if (std::sscanf(GetProfileString(kSection, kSizeEntry).ToUtf8().c_str(), "%dx%d", &width,
                    &height) != 2)
        return wxSize(0, 0);
    return wxSize(width, height);
}

// The client size, because Build restores it with SetClientSize. Two ints of at most 11
// characters, the x and the end fit in 32 bytes.
void RememberSize(const wxSize& client) {
    char text[32];
    std::snprintf(text, sizeof text, "%dx%d", client.x, client.y);
    WriteProfileString(kSection, kSizeEntry, CString::FromUtf8(text));
}

}  // namespace

CPropertySheet::CPropertySheet(const char16_t* caption, wxWindow* parent, unsigned selectPage)
    : caption_(caption), parent_(parent), startPage_(selectPage) {}

CPropertySheet::~CPropertySheet() {
    // Pages in the window tree go with it; the others are the sheet's to free.
    for (CPropertyPage* page : pages_)
        if (!page->GetParent()) delete page;
}

// Only Build makes tabs, so pages have to be added before DoModal.
void CPropertySheet::AddPage(CPropertyPage* page) { pages_.push_back(page); }

// Null for an index out of range, including the -1 of GetActiveIndex when there is no notebook or
// no selection.
CPropertyPage* CPropertySheet::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? pages_[index] : nullptr;
}

int CPropertySheet::GetActiveIndex() const { return tabs_ ? tabs_->GetSelection() : -1; }

CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(GetActiveIndex()); }

bool CPropertySheet::SetActivePage(int index) {
    if (!tabs_ || !GetPage(index)) return false;
    if (index == GetActiveIndex()) return true;
    // SetSelection sends the page events, so OnPageChanging can veto the move; the index is read
    // back to find out.
    tabs_->SetSelection(index);
    return GetActiveIndex() == index;
}

bool CPropertySheet::Build() {
    if (built_) return true;
    if (pages_.empty()) return false;
    // Checked before the window is made, so a missing template leaves nothing half built and the
    // code below can dereference GetTemplate.
    for (CPropertyPage* page : pages_)
        if (!page->GetTemplate()) return false;
    const DialogTemplate& first = *pages_.front()->GetTemplate();
    if (!Create(parent_, wxID_ANY, wxString::FromUTF8(caption_.ToUtf8()), wxDefaultPosition,
                wxDefaultSize,
                wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxMAXIMIZE_BOX))
        return false;
    SetFont(DialogFont(first));
    const DialogBaseUnits units = MeasureBaseUnits(this, GetFont());

    tabs_ = new wxNotebook(this, wxID_ANY);
    wxSize pageSize;
    for (CPropertyPage* page : pages_) {
        page->CreatePage(tabs_);
        tabs_->AddPage(page, wxString::FromUTF8(page->GetCaption().ToUtf8()));
        const DialogTemplate& dialog = *page->GetTemplate();
        DialogBaseUnits pageUnits = MeasureBaseUnits(page, page->GetFont());
        // Width and height grow separately, in pixels because pages may differ in font: pages of
        // 300 x 200 and 250 x 280 ask for 300 x 280.
        pageSize.IncTo(wxSize(ToPixelsX(dialog.cx, pageUnits), ToPixelsY(dialog.cy, pageUnits)));
    }
    tabs_->SetMinSize(tabs_->CalcSizeFromPage(pageSize));

    auto* buttons = new wxPanel(this);
    const DialogTemplate row = ButtonRow(first, (headerFlags & PSH_HASHELP) != 0);
    buttons->SetMinSize(BuildDialogItems(buttons, row));
    // Null without PSH_HASHELP, so each use tests it first.
    helpButton_ = dynamic_cast<wxButton*>(GetDlgItem(buttons, IDHELP));

    const int margin = ToPixelsX(kMargin, units);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(tabs_, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, margin);
    column->Add(buttons, 0, wxALIGN_RIGHT | wxALL, margin);
    SetSizer(column);
    // The pages' own size when the screen has room for it, never smaller; else the screen's,
    // and the pages scroll. Larger when the designer made it so.
    const wxSize natural = column->ComputeFittingClientSize(this);
    // The minimum served to compute the natural size; left in place it would keep the notebook
    // from shrinking on a small screen.
    tabs_->SetMinSize(wxSize(0, 0));
    wxSize least = ClientSizeOnScreen(this, natural);
    // Pages that scroll up and down take the width of their scroll bar where there is room.
    if (least.y < natural.y)
        least = ClientSizeOnScreen(
            this, natural + wxSize(wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this), 0));
    SetMinClientSize(least);
    wxSize wanted = least;
    // A remembered size can only enlarge the sheet, in either direction by itself. The result is
    // fitted to the screen again, which may be smaller than the one it was saved on.
    wanted.IncTo(RememberedSize());
    SetClientSize(ClientSizeOnScreen(this, wanted));
    KeepOnScreenWhenShown(this);

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnHelp(); }, wxID_HELP);
    // The event is not skipped, so wxDialog's own close handling does not run on top of OnCancel.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
    // F1 is the Help button's key, wherever the focus is.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        // Other keys must be skipped, or neither the focused control nor the dialog's Escape
        // handling would get them.
        if (event.GetKeyCode() == WXK_F1 && helpButton_ && helpButton_->IsEnabled())
            OnHelp();
        else
            event.Skip();
    });

    // A start page beyond the last falls back to the first.
    const int start = startPage_ < pages_.size() ? static_cast<int>(startPage_) : 0;
    // ChangeSelection sends no page events, so PageShown is called by hand. The handlers are bound
    // afterwards, so that filling the notebook cannot build a page's controls through them.
    tabs_->ChangeSelection(start);
    PageShown(pages_[start]);
    tabs_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, &CPropertySheet::OnPageChanging, this);
    tabs_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CPropertySheet::OnPageChanged, this);
    CentreOnParent();
    BringToFrontWhenShown(this);
    built_ = true;
    return true;
}

void CPropertySheet::PageShown(CPropertyPage* page) {
    page->OnNotify(PSN_SETACTIVE);
    // Read after the notification, so a page may set its flag while being activated. A later
    // change reaches the button only when the page is next shown.
    if (helpButton_) helpButton_->Enable((page->pageFlags & PSP_HASHELP) != 0);
}

void CPropertySheet::OnPageChanging(wxBookCtrlEvent& event) {
    CPropertyPage* leaving = GetPage(event.GetOldSelection());
    // A page without controls is not asked: its base OnKillActive would answer false and the veto
    // would hold the user there.
    if (leaving && leaving->IsBuilt() && !leaving->OnNotify(PSN_KILLACTIVE)) event.Veto();
}

void CPropertySheet::OnPageChanged(wxBookCtrlEvent& event) {
    if (CPropertyPage* page = GetPage(event.GetSelection())) PageShown(page);
}

// Also -1 when the sheet has no pages or its window cannot be made. The size is remembered after
// Cancel as well as OK, but not while maximised, so the last ordinary size stays stored.
int CPropertySheet::DoModal() {
    if (!Build()) return -1;
    int result = ShowModal();
    if (!IsMaximized()) RememberSize(GetClientSize());
    GiveFocusBack(GetParent());
    return result == wxID_OK ? IDOK : result == wxID_CANCEL ? IDCANCEL : result;
}

// Only the shown page still has to save, since the others did so when they were left. A refusal
// returns before any page hears PSN_APPLY.
void CPropertySheet::OnOK() {
    CPropertyPage* shown = GetActivePage();
    if (shown && shown->IsBuilt() && !shown->OnNotify(PSN_KILLACTIVE)) return;
    for (CPropertyPage* page : pages_)
        if (page->IsBuilt()) page->OnNotify(PSN_APPLY);
    // The pages have been applied by now. After Stay, another OK runs the whole sequence again;
    // after Cancel, the same pages get PSN_RESET following PSN_APPLY, so their OnCancel must cope
    // with that order.
    switch (confirmOk ? confirmOk() : Confirm::Close) {
        case Confirm::Stay:
            return;
        case Confirm::Cancel:
            return OnCancel();
        case Confirm::Close:
            break;
    }
    EndModal(wxID_OK);
}

// The pages hear PSN_RESET before the modal loop ends, while their controls still exist.
void CPropertySheet::OnCancel() {
    for (CPropertyPage* page : pages_)
        if (page->IsBuilt()) page->OnNotify(PSN_RESET);
    EndModal(wxID_CANCEL);
}

void CPropertySheet::OnHelp() {
    // The flag is tested here too, so a call that does not come from the button cannot reach a
    // page without help.
    if (CPropertyPage* shown = GetActivePage())
        if (shown->pageFlags & PSP_HASHELP) shown->OnNotify(PSN_HELP);
}
