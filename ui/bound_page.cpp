/*
 * Runs a property page from a list of bindings instead of code for each control. The constructor
 * joins each binding to its setting and to a pointer into copies, and the later steps walk that
 * joined list and switch on the kind of exchange. At opening the lists are filled, the base class
 * loads the controls, and the font lists get their selection. From then on font family and size
 * reach their copies through choice handlers, the other bound kinds through DoDataExchange.
 */
#include "ui/bound_page.h"

#include <wx/choice.h>

#include <string>

#include "controls/color_picker.h"
#include "controls/dialog.h"
#include "controls/font_combobox.h"
#include "controls/wx_text.h"
#include "output/font_size.h"
#include "ui/combo_text.h"
#include "ui/font_entry.h"

// Each Bound keeps the address of an element of bindings and of a member of copies, so the
// caller's array must outlive the page. The control factories are set here because they must be
// known before the controls are made.
CBoundPage::CBoundPage(int templateId, SettingPage page, std::span<const PageBinding> bindings)
    : CHelpPage(templateId), copies(SettingsTable(), page) {
    CheckPageBindings(SettingsTable(), page, bindings);
    for (const PageBinding& binding : bindings) {
        Bound bound{&binding, FindSetting(SettingsTable(), binding.setting), {}};
        switch (binding.exchange) {
            case Exchange::Text:
            case Exchange::ChoiceText:
            case Exchange::FontFamily:
                bound.copy = &copies.Text(binding.setting);
                break;
            case Exchange::Check:
            case Exchange::Index:
            case Exchange::ChoiceIndex:
            case Exchange::FontSize:
                bound.copy = &copies.Number(binding.setting);
                break;
            case Exchange::Color:
                bound.copy = &copies.Color(binding.setting);
                SetControlFactory(binding.control, MakeControl<CColorPicker>);
                break;
            // The copy stays std::monostate for these kinds, so a std::get on it would throw; the
            // other methods skip them.
            case Exchange::ByPage:
            case Exchange::None:
                break;
        }
        if (binding.exchange == Exchange::FontFamily)
            SetControlFactory(binding.control, MakeControl<CFontCombobox>);
        bound_.push_back(bound);
    }
}

void CBoundPage::Fill(const Bound& bound) {
    auto* box = dynamic_cast<wxItemContainer*>(GetDlgItem(bound.binding->control));
    if (!box) return;
    switch (bound.binding->exchange) {
        case Exchange::ChoiceIndex:
        case Exchange::ChoiceText:
            for (const SettingChoice& choice : bound.setting->choices)
                box->Append(ToWx(choice.text));
            // Known names go after the fixed choices, so an entry number below the count of
            // choices still means the same choice.
            if (bound.setting->knownNames)
                for (const std::string& name : bound.setting->knownNames()) box->Append(name);
            break;
        case Exchange::FontSize:
            for (int points : OfferedFontSizes()) box->Append(std::to_string(points));
            break;
        default:
            break;
    }
}

// Needs the entries Fill added. SetSelection sends no wxEVT_CHOICE, so showing the stored value
// does not write it back.
void CBoundPage::SelectAndFollow(const Bound& bound) {
    auto* box = dynamic_cast<wxChoice*>(GetDlgItem(bound.binding->control));
    if (!box) return;
    if (bound.binding->exchange == Exchange::FontFamily) {
        CString* family = std::get<CString*>(bound.copy);
        auto* fonts = dynamic_cast<CFontCombobox*>(box);
        if (!fonts) return;
        fonts->SetSelection(FontEntryFor(*fonts, *family));
        ShowEntryAsTip(*fonts);
        Bind(
            wxEVT_CHOICE,
            [fonts, family](wxCommandEvent&) {
                if (fonts->GetSelection() >= 0) *family = fonts->FamilyAt(fonts->GetSelection());
                ShowEntryAsTip(*fonts);
            },
            WindowIdOf(bound.binding->control));
    } else if (bound.binding->exchange == Exchange::FontSize) {
        int* size = std::get<int*>(bound.copy);
        // Counts in the order Fill appended the sizes: a match on the third offered size selects
        // entry 2. A stored size that is not offered selects nothing here and stays in the copy
        // until the user picks another.
        int entry = 0;
        for (int points : OfferedFontSizes()) {
            if (points == *size) box->SetSelection(entry);
            ++entry;
        }
        Bind(
            wxEVT_CHOICE,
            [box, size](wxCommandEvent&) {
                // Without a selection the string would be empty and std::stoi would throw.
                if (box->GetSelection() >= 0)
                    *size = std::stoi(box->GetStringSelection().ToStdString());
            },
            WindowIdOf(bound.binding->control));
    }
}

// Fill comes first because an index or text can select an entry only once the list has it.
bool CBoundPage::OnInitDialog() {
    for (const Bound& bound : bound_) Fill(bound);
    CHelpPage::OnInitDialog();
    for (const Bound& bound : bound_) SelectAndFollow(bound);
    return true;
}

// The type asked of std::get must match the one the constructor stored for that kind, or it throws
// std::bad_variant_access.
void CBoundPage::DoDataExchange(CDataExchange* dx) {
    for (const Bound& bound : bound_) {
        const int id = bound.binding->control;
        switch (bound.binding->exchange) {
            case Exchange::Text:
                DDX_Text(dx, id, *std::get<CString*>(bound.copy));
                break;
            case Exchange::ChoiceText:
                DDX_CBWholeText(dx, id, *std::get<CString*>(bound.copy));
                break;
            case Exchange::Check:
                DDX_Check(dx, id, *std::get<int*>(bound.copy));
                break;
            case Exchange::Index:
            case Exchange::ChoiceIndex:
                DDX_CBIndex(dx, id, *std::get<int*>(bound.copy));
                break;
            case Exchange::Color:
                DDX_PickerColor(dx, id, *std::get<unsigned*>(bound.copy));
                break;
            case Exchange::FontFamily:
            case Exchange::FontSize:
            case Exchange::ByPage:
            case Exchange::None:
                break;
        }
    }
}
