// Stored texts in combo boxes, matched as whole texts.
//
// A box that selected the first entry beginning with the stored text would open a calendar in
// "de" as "de-at" (the entry before "de") and store that on OK although nobody touched it.
// Here an entry is picked only when its whole text equals the stored one, letter case aside,
// and an editable box shows, and so stores, the text exactly as it was stored.
#pragma once

#include "controls/data_exchange.h"
#include "platform/cstring.h"

class wxItemContainerImmutable;

// The first entry whose whole text equals text without regard to case; -1 when none does.
int FindWholeText(const wxItemContainerImmutable& box, const CString& text);

// Exchange of an editable combo box's text: loading picks the entry FindWholeText finds and
// shows text as it stands; saving stores the text shown.
void DDX_CBWholeText(CDataExchange* dx, int templateId, CString& value);
