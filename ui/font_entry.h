// Which entry of a font list shows a stored family.
#pragma once

#include "platform/cstring.h"

class CFontCombobox;
class wxChoice;

// The entry of a font list to show for family: the first that begins with it, letter case
// aside (an empty family: the first entry); else, for a family that is not installed, an
// entry added for it (CFontCombobox::AddMissingFamily), so that what is stored is shown,
// kept on OK and can be chosen again.
int FontEntryFor(CFontCombobox& box, const CString& family);

// The box is narrower than an entry that says what draws a missing family: its tip says it.
void ShowEntryAsTip(wxChoice& box);
