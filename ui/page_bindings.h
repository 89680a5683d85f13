// A property page's settings as data: one binding per setting the page holds, naming the
// control that shows it and how the two exchange. The page walks the list to make its
// controls, to fill their lists, to exchange their values and to bind the copies, so putting
// a setting on a page is one line of its list.
//
// Needs no window, so the lists are checked against the settings table without a display.
#pragma once

#include <span>

#include "core/settings_table.h"

enum class Exchange {
    Text,         // an edit field's text (Text)
    Check,        // a check box: 0 or 1 (Flag)
    Index,        // the selected entry of a list the template fills (Number, Flag)
    ChoiceIndex,  // the selected entry of a list of the setting's choices (Number)
    ChoiceText,   // an editable list of the setting's choices; any text kept as typed (Text)
    Color,        // a colour picker (Color)
    // A list that selects the stored value once, when it is made, and then follows the user's
    // choice; never read back, so a value the list does not offer stays as stored.
    FontFamily,  // the installed font families (Text)
    FontSize,    // the offered font sizes (Number)
    // A control the page's own code fills and reads (the Access tables, the event list).
    ByPage,
    // No control: the copy comes back as given (the reserved colours).
    None,
};

struct PageBinding {
    const char* setting;  // the row's name in the settings table
    int control;          // the template id; 0 with Exchange::None
    Exchange exchange;
};

// Throws std::logic_error naming the fault unless bindings bind each row of table whose page
// is page exactly once, every binding names such a row, and a control is given exactly when
// the exchange needs one. The kinds are checked when the page binds its copies.
void CheckPageBindings(std::span<const Setting> table, SettingPage page,
                       std::span<const PageBinding> bindings);
