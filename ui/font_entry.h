// Which entry of a font list shows a stored family.
#pragma once

#include "platform/cstring.h"

class wxChoice;

// The entry of a font list to show for family: the first that begins with it, letter case
// aside; else the first that begins with "Arial", looking from the second entry on and
// wrapping to the first; -1 when neither is there.
int FontEntryFor(const wxChoice& box, const CString& family);
