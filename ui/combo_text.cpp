/*
 * Matches a stored text against whole box entries, letter case aside, and uses that match to load
 * an editable combo box.
 */
#include "ui/combo_text.h"

#include "controls/wx_text.h"

#include <wx/combobox.h>
#include <wx/ctrlsub.h>

int FindWholeText(const wxItemContainerImmutable& box, const CString& text) {
    for (unsigned i = 0; i < box.GetCount(); ++i)
        if (FromWx(box.GetString(i)).CompareNoCase(text) == 0) return static_cast<int>(i);
    return -1;
}

void DDX_CBWholeText(CDataExchange* dx, int templateId, CString& value) {
    auto* box = dynamic_cast<wxComboBox*>(dx->PrepareCtrl(templateId));
    if (!box) return;
    if (dx->m_bSaveAndValidate) {
        value = FromWx(box->GetValue());
        return;
    }
    int entry = FindWholeText(*box, value);
    if (entry >= 0) box->SetSelection(entry);
    // With "DE" stored and an entry "de", selecting shows "de"; this puts "DE" back.
    if (FromWx(box->GetValue()) != value) box->ChangeValue(ToWx(value));
}
