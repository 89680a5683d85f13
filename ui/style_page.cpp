#include "ui/style_page.h"

#include <wx/choice.h>

#include <string>

#include "controls/color_picker.h"
#include "controls/dialog.h"
#include "controls/font_combobox.h"
#include "controls/wx_text.h"
#include "output/font_size.h"
#include "resources/dialog_list.h"

namespace {

constexpr int kColorButtons[] = {
    IDC_STYLE_BACKGROUND,  IDC_STYLE_BORDER,     IDC_STYLE_TEXT,
    IDC_STYLE_TITLE,       IDC_STYLE_EVENT_BACKGROUND, IDC_STYLE_TODAY,
    IDC_STYLE_EVENT_TEXT,  IDC_STYLE_BUTTON_BACKGROUND, IDC_STYLE_BUTTON_HOVER,
    IDC_STYLE_BUTTON_TEXT,
};

bool BeginsWith(const CString& entry, const CString& prefix) {
    return entry.GetLength() >= prefix.GetLength() &&
           entry.Left(prefix.GetLength()).CompareNoCase(prefix) == 0;
}

// The box is narrower than an entry that says what draws a missing family: its tip says it.
void ShowEntryAsTip(wxChoice* box) { box->SetToolTip(box->GetStringSelection()); }

}  // namespace

int FontEntryFor(CFontCombobox& box, const CString& family) {
    const int count = static_cast<int>(box.GetCount());
    for (int i = 0; i < count; ++i)
        if (BeginsWith(FromWx(box.GetString(i)), family)) return i;
    return box.AddMissingFamily(family);
}

CStylePage::CStylePage()
    : CHelpPage(IDD_STYLE_PAGE),
      copies(SettingsTable(), SettingPage::Style),
      fontFamily(copies.Text("fontFamily")),
      fontSize(copies.Number("fontSize")),
      titleFontSize(copies.Number("titleFontSize")),
      backgroundColor(copies.Color("backgroundColor")),
      borderColor(copies.Color("borderColor")),
      textColor(copies.Color("textColor")),
      titleColor(copies.Color("titleColor")),
      eventBackgroundColor(copies.Color("eventBackgroundColor")),
      eventTextColor(copies.Color("eventTextColor")),
      todayBackgroundColor(copies.Color("todayBackgroundColor")),
      buttonBackgroundColor(copies.Color("buttonBackgroundColor")),
      buttonHoverColor(copies.Color("buttonHoverColor")),
      buttonTextColor(copies.Color("buttonTextColor")),
      fullWidth(copies.Number("fullWidth")),
      naturalHeight(copies.Number("naturalHeight")),
      roundedButtons(copies.Number("roundedButtons")) {
    SetControlFactory(IDC_STYLE_FONT_FAMILY, MakeControl<CFontCombobox>);
    for (int id : kColorButtons) SetControlFactory(id, MakeControl<CColorPicker>);
}

wxChoice* CStylePage::Box(int templateId) const {
    return dynamic_cast<wxChoice*>(GetDlgItem(templateId));
}

void CStylePage::DoDataExchange(CDataExchange* dx) {
    DDX_PickerColor(dx, IDC_STYLE_BUTTON_HOVER, buttonHoverColor);
    DDX_PickerColor(dx, IDC_STYLE_BUTTON_BACKGROUND, buttonBackgroundColor);
    DDX_PickerColor(dx, IDC_STYLE_BUTTON_TEXT, buttonTextColor);
    DDX_PickerColor(dx, IDC_STYLE_TODAY, todayBackgroundColor);
    DDX_PickerColor(dx, IDC_STYLE_EVENT_TEXT, eventTextColor);
    DDX_PickerColor(dx, IDC_STYLE_BORDER, borderColor);
    DDX_PickerColor(dx, IDC_STYLE_EVENT_BACKGROUND, eventBackgroundColor);
    DDX_PickerColor(dx, IDC_STYLE_TITLE, titleColor);
    DDX_PickerColor(dx, IDC_STYLE_BACKGROUND, backgroundColor);
    DDX_PickerColor(dx, IDC_STYLE_TEXT, textColor);
    DDX_Check(dx, IDC_STYLE_ROUNDED, roundedButtons);
    DDX_CBIndex(dx, IDC_STYLE_FULL_WIDTH, fullWidth);
    DDX_CBIndex(dx, IDC_STYLE_NATURAL_HEIGHT, naturalHeight);
}

bool CStylePage::OnInitDialog() {
    CHelpPage::OnInitDialog();
    auto* family = dynamic_cast<CFontCombobox*>(Box(IDC_STYLE_FONT_FAMILY));
    family->SetSelection(FontEntryFor(*family, fontFamily));
    ShowEntryAsTip(family);

    wxChoice* size = Box(IDC_STYLE_FONT_SIZE);
    wxChoice* titleSize = Box(IDC_STYLE_TITLE_FONT_SIZE);
    for (int points : OfferedFontSizes()) {
        size->Append(std::to_string(points));
        titleSize->Append(std::to_string(points));
    }
    int entry = 0;
    for (int points : OfferedFontSizes()) {
        if (points == fontSize) size->SetSelection(entry);
        if (points == titleFontSize) titleSize->SetSelection(entry);
        ++entry;
    }

    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnFontFamilyChosen(); },
         WindowIdOf(IDC_STYLE_FONT_FAMILY));
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnFontSizeChosen(IDC_STYLE_FONT_SIZE, fontSize); },
         WindowIdOf(IDC_STYLE_FONT_SIZE));
    Bind(wxEVT_CHOICE,
         [this](wxCommandEvent&) { OnFontSizeChosen(IDC_STYLE_TITLE_FONT_SIZE, titleFontSize); },
         WindowIdOf(IDC_STYLE_TITLE_FONT_SIZE));
    return true;
}

void CStylePage::OnFontFamilyChosen() {
    auto* family = dynamic_cast<CFontCombobox*>(Box(IDC_STYLE_FONT_FAMILY));
    if (family->GetSelection() >= 0) fontFamily = family->FamilyAt(family->GetSelection());
    ShowEntryAsTip(family);
}

void CStylePage::OnFontSizeChosen(int templateId, int& size) {
    wxChoice* box = Box(templateId);
    if (box->GetSelection() >= 0) size = std::stoi(box->GetStringSelection().ToStdString());
}
