/*
 * Copies values between a dialog's members and its wx controls. Each routine finds its control by
 * template id through PrepareCtrl, uses a dynamic cast to see what kind it is, and lets
 * m_bSaveAndValidate decide the direction. A control that is missing or of an unsuitable kind ends
 * the call with nothing changed.
 */
#include "controls/data_exchange.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/textentry.h>
#include <wx/window.h>

#include "controls/dialog_builder.h"
#include "controls/wx_text.h"

wxWindow* CDataExchange::PrepareCtrl(int templateId) const {
    return GetDlgItem(m_pDlgWnd, templateId);
}

void DDX_Text(CDataExchange* dx, int templateId, CString& value) {
    wxWindow* window = dx->PrepareCtrl(templateId);
    if (!window) return;
    // wxTextEntry is the interface that edit fields and combo boxes share. ChangeValue, unlike
    // SetValue, sends no text event, so loading does not look like typing.
    if (auto* entry = dynamic_cast<wxTextEntry*>(window)) {
        if (dx->m_bSaveAndValidate)
            value = FromWx(entry->GetValue());
        else
            entry->ChangeValue(ToWx(value));
    } else if (dx->m_bSaveAndValidate) {
        value = FromWx(window->GetLabel());
    } else {
        window->SetLabel(ToWx(value));
    }
}

void DDX_Check(CDataExchange* dx, int templateId, int& value) {
    auto* box = dynamic_cast<wxCheckBox*>(dx->PrepareCtrl(templateId));
    if (!box) return;
    if (dx->m_bSaveAndValidate)
        value = box->GetValue() ? 1 : 0;
    else
        box->SetValue(value != 0);
}

void DDX_CBIndex(CDataExchange* dx, int templateId, int& value) {
    // wxItemContainer is the common base of choices, combo boxes and list boxes.
    auto* items = dynamic_cast<wxItemContainer*>(dx->PrepareCtrl(templateId));
    if (!items) return;
    if (dx->m_bSaveAndValidate) {
        // A list shows nothing for a value it does not offer, and a user cannot choose
        // nothing: keep the value, so OK without a choice stores what was loaded.
        if (int selected = items->GetSelection(); selected >= 0) value = selected;
    } else {
        // With three items, a value of 5 becomes -1, which clears the selection.
        items->SetSelection(value >= 0 && value < static_cast<int>(items->GetCount()) ? value : -1);
    }
}

void DDX_CBString(CDataExchange* dx, int templateId, CString& value) {
    wxWindow* window = dx->PrepareCtrl(templateId);
    if (auto* combo = dynamic_cast<wxComboBox*>(window)) {
        if (dx->m_bSaveAndValidate)
            value = FromWx(combo->GetValue());
        else
            combo->ChangeValue(ToWx(value));
        return;
    }
    auto* choice = dynamic_cast<wxChoice*>(window);
    if (!choice) return;
    if (dx->m_bSaveAndValidate) {
        int selected = choice->GetSelection();
        value = selected < 0 ? CString() : FromWx(choice->GetString(selected));
        return;
    }
    for (unsigned i = 0; i < choice->GetCount(); ++i) {
        CString item = FromWx(choice->GetString(i));
        // "Re" selects "Red". An empty value matches the first item, and without a match the
        // selection stays as it was.
        if (item.Left(value.GetLength()).CompareNoCase(value) == 0) {
            choice->SetSelection(static_cast<int>(i));
            return;
        }
    }
}
