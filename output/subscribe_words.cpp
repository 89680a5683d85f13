/*
 * Picks each caption on its own: the designer's text if there is one, else the page's word. One
 * page word that is not in the calendar's language is enough to clear inLanguage; typed captions
 * never do.
 */
#include "output/subscribe_words.h"

#include <string_view>

#include "core/extension.h"
#include "output/page_words.h"

SubscribeWords SubscribeCaptions(const CSitewrightExtension& calendar) {
    const CString& language = calendar.language;
    bool own = true;
    SubscribeWords captions;
    // English keeps the small letters of FullCalendar's own English buttons ("today"), also
    // where it stands in for another language.
    captions.button = calendar.buttonTextSubscribe;
    if (captions.button.IsEmpty()) {
        const std::u16string_view word = PageWordIn(language, PageWord::Subscribe, &own);
        captions.button =
            own && PageWordsLanguage(language) != u"en" ? CString(word) : CString(u"subscribe");
    }
    CString typed[3];
    // The fields go by position: "A||C" sets the subscription and the download, and leaves the
    // address to the page's word. The two arrays below must keep this order.
    for (int i = 0; i < 3; ++i) ExtractField(calendar.subscribeMenuText, i, u'|', typed[i]);
    const PageWord words[3] = {PageWord::Subscribe, PageWord::WebAddress, PageWord::Download};
    CString* menu[3] = {&captions.subscribe, &captions.address, &captions.download};
    for (int i = 0; i < 3; ++i) {
        bool wordOwn = true;
        *menu[i] =
            typed[i].IsEmpty() ? CString(PageWordIn(language, words[i], &wordOwn)) : typed[i];
        own = own && wordOwn;
    }
    captions.inLanguage = own;
    return captions;
}
