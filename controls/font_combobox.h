// CFontCombobox: a drop-down list of the system's TrueType font families (controls/
// font_faces.h), no vertical and no symbol fonts, filled once when it is made. Each item it
// adds carries a copy of its font's description (GetItemFont); items others add carry none.
// The order is the list's: a sorted list (CBS_SORT in the template) sorts the names.
//
// In a dialog built from a template: SetControlFactory(5043, MakeControl<CFontCombobox>).
// The names are plain list strings: select the stored family by its text. A stored family
// that is not installed can be added as an entry of its own (AddMissingFamily), which shows
// what fontconfig draws it with.
#pragma once

#include <wx/choice.h>

#include "platform/font.h"

class CFontCombobox : public wxChoice {
public:
    // includeAllFonts lets non-TrueType and symbol fonts through as well.
    CFontCombobox(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                  long style = 0, bool includeAllFonts = false);

    // The description of the font behind item index; null for an item the list did not add.
    const LOGFONT* GetItemFont(unsigned index) const;

    // Adds an entry for family, which is not installed: "Arial (drawn as Liberation Sans)",
    // its font's face name the family as given. Returns its index.
    int AddMissingFamily(const CString& family);
    // The family of entry index: its font's face name, else its text ("" when out of range).
    CString FamilyAt(int index) const;

private:
    bool includeAllFonts_;
};
