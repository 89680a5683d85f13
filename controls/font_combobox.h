// CFontCombobox: a drop-down list of the system's TrueType font families (controls/
// font_faces.h), no vertical and no symbol fonts, filled once when it is made. Each item it
// adds carries a copy of its font's description (GetItemFont); items others add carry none.
// The order is the list's: a sorted list (CBS_SORT in the template) sorts the names.
//
// In a dialog built from a template: SetControlFactory(5043, MakeControl<CFontCombobox>).
// The names are plain list strings: select the stored family by its text.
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

private:
    bool includeAllFonts_;
};
