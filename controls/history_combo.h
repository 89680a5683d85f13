// CHistoryCombo: an editable combo box whose list remembers what the user confirmed, across
// runs, in the running application's registry area ("Software\<key>\<profile>\<section>",
// platform/application_profile.h), by the rules of controls/url_history.h.
//
// Use: ReadEntries(u"URL_History") once the dialog's data is in the box (the box's text stays
// as it is); RememberText() when the user confirms, before the closing data exchange; read the
// chosen text as the box's value. The registry is written only by RememberText. A history that
// cannot be opened leaves the list empty and the box working, without a message. Add entries
// only through these calls: the box keeps its list and the stored entries alike.
#pragma once

#include <wx/combobox.h>

#include <vector>

#include "controls/reg_key.h"
#include "controls/url_history.h"

class CHistoryCombo : public wxComboBox {
public:
    CHistoryCombo(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                  long style = wxCB_DROPDOWN);

    // Opens (creating when needed) the section and appends its stored entries.
    void ReadEntries(const CString& sectionName);
    // Adds the box's text as the newest entry and writes the history; the index of the added
    // or existing entry, -1 when the text is not remembered.
    int RememberText();
    // Writes every entry to the section.
    void WriteEntries();

    const CString& GetSectionName() const { return sectionName_; }
    const std::vector<HistoryEntry>& GetEntries() const { return entries_; }
    // The attached text of entry index (empty when it has none).
    CString GetAttachedText(int index) const;

    bool keepItemData = true;
    int maxEntries = 16;

private:
    CString sectionName_;
    CRegKeyEx historyKey_;
    std::vector<HistoryEntry> entries_;

    void ShowEntries();
};
