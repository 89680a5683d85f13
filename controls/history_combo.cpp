/*
 * Keeps the history in entries_ and mirrors it in the box's list, which ShowEntries rebuilds after
 * a change. ReadEntries opens the registry key that WriteEntries later needs; RememberText updates
 * entries_, then the list, then the registry.
 */
#include "controls/history_combo.h"

#include "controls/wx_text.h"
#include "platform/application_profile.h"

// Sorting is stripped because a list position must equal the index in entries_, and read-only
// because the user has to type.
CHistoryCombo::CHistoryCombo(wxWindow* parent, wxWindowID id, const wxPoint& position,
                             const wxSize& size, long style)
    : wxComboBox(parent, id, wxString(), position, size, 0, nullptr,
                 (style & ~wxCB_SORT & ~wxCB_READONLY) | wxCB_DROPDOWN) {}

void CHistoryCombo::ReadEntries(const CString& sectionName) {
    if (historyKey_.CreateKey(HKEY_CURRENT_USER, AppRegistryPath(sectionName)) != ERROR_SUCCESS)
        return;
    sectionName_ = sectionName;
    for (HistoryEntry& entry : ReadHistory(historyKey_, sectionName_, keepItemData))
        entries_.push_back(std::move(entry));
    ShowEntries();
}

int CHistoryCombo::RememberText() {
    RememberOutcome outcome = RememberInHistory(
        entries_, CString::FromUtf8(GetValue().utf8_string()), maxEntries, keepItemData);
    if (outcome.index < 0) return -1;
    ShowEntries();
    if (outcome.write) WriteEntries();
    return outcome.index;
}

void CHistoryCombo::WriteEntries() {
    // Without an open key, RememberText still updates the list for this run, but nothing is
    // stored.
    if (historyKey_.IsOpen()) WriteHistory(historyKey_, sectionName_, entries_);
}

CString CHistoryCombo::GetAttachedText(int index) const {
    if (index < 0 || index >= static_cast<int>(entries_.size())) return CString();
    return entries_[static_cast<size_t>(index)].attached.value_or(CString());
}

void CHistoryCombo::ShowEntries() {
    // Changing the list must not change what the user typed.
    wxString text = GetValue();
    wxArrayString items;
    for (const HistoryEntry& entry : entries_) items.Add(ToWx(entry.text));
    Set(items);
    // ChangeValue, unlike SetValue, sends no text event.
    ChangeValue(text);
}
