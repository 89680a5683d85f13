// What the property sheet's OK refuses of the settings that must hold a name the system knows
// (Setting::isKnownName: the time zone): a name typed on the sheet that is none, said with
// the nearest names. A name the calendar held when the sheet opened is let through, so that a
// project saved where the zone data knows more still closes with OK (the report warns of it);
// so is an empty one.
#pragma once

#include <span>
#include <string>

#include "platform/cstring.h"
#include "platform/dialog_template.h"
#include "ui/page_bindings.h"
#include "ui/setting_copies.h"

struct RefusedName {
    std::string setting;  // the member's name; empty: nothing refused
    // What the sheet says, led by the label of the setting's control on its page: "Time zone:
    // 'Europe/Berln' is none of the 418 names ... (did you mean 'Europe/Berlin'?). ..."
    CString message;
};

// The first refused of a page's copies `now`, against `opened`, the copies as the sheet
// opened; the page's template and bindings give the label of each setting's control.
RefusedName RefuseUnknownName(SettingCopies& now, SettingCopies& opened,
                              const DialogTemplate& page, std::span<const PageBinding> bindings);
