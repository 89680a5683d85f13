// The words of the subscribe button and its menu: the designer's own captions
// (buttonTextSubscribe, subscribeMenuText) before the page's words in the calendar's language
// (page_words.h), where English stands in for a language that has none.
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
