/*
 * Finds the list entry that shows a stored font family, adding one where none fits.
 */
#include "ui/font_entry.h"

#include <wx/choice.h>

#include "controls/font_combobox.h"
#include "controls/wx_text.h"

namespace {

bool BeginsWith(const CString& entry, const CString& prefix) {
    // An empty prefix matches any entry.
    return entry.GetLength() >= prefix.GetLength() &&
           entry.Left(prefix.GetLength()).CompareNoCase(prefix) == 0;
}

}  // namespace

int FontEntryFor(CFontCombobox& box, const CString& family) {
    const int count = static_cast<int>(box.GetCount());
    for (int i = 0; i < count; ++i)
        if (BeginsWith(FromWx(box.GetString(i)), family)) return i;
    // An empty family gets here only when the list has no entries.
    return box.AddMissingFamily(family);
}

void ShowEntryAsTip(wxChoice& box) { box.SetToolTip(box.GetStringSelection()); }
