// The toolbar's subscribe button (among the calendar's options, resources/web/js/calendar.js):
// it opens a menu (resources/scripts/dayloom-subscribe.js) that offers the calendar's own iCalendar
// file, or the feed it shows, as a live subscription, as a web address and as a download, in the
// calendar's language (subscribe_words.h).
#pragma once

#include "platform/cstring.h"

class CSitewrightExtension;

// The menu's script, published beside FullCalendar for a page that shows the button.
inline constexpr const char16_t* kSubscribeScriptName = u"dayloom-subscribe.js";

// True when the toolbar names the button and it has something to offer: the calendar's own
// file (which needs libical), or the address of the feed it shows.
bool ShowsSubscribeButton(const CSitewrightExtension& calendar);

// Where the button leads, as the page links it: the calendar's own file, in the publish folder
// the host gives iCalendar files (relative to the page; beside it when none is given), or the
// feed's address. Empty when the button has nothing to offer.
CString SubscribeTarget(CSitewrightExtension& calendar);

// The menu's rules for the page's style element, in the calendar's colours, or nothing when the
// page shows no button.
void AppendSubscribeMenuRules(CString& css, const CSitewrightExtension& calendar);
