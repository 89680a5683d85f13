// The words of the subscribe button and its menu in the calendar's language. FullCalendar's
// locales have no word for them, so they are kept here, for the languages whose words are
// settled; the designer's own captions (buttonTextSubscribe, subscribeMenuText) come
// before them, and English stands in for a language that has none.
#pragma once

#include "platform/cstring.h"

class CSitewrightExtension;

struct SubscribeWords {
    CString button;     // the toolbar button
    CString subscribe;  // the menu's live subscription
    CString address;    // the file's web address, for apps that take no webcal: address
    CString download;   // the file itself
    // False when English stands in for some of them in a calendar of another language.
    bool inLanguage = true;
};

SubscribeWords SubscribeCaptions(const CSitewrightExtension& calendar);
