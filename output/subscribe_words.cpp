#include "output/subscribe_words.h"

#include <string_view>

#include "core/extension.h"

namespace {

struct Words {
    std::u16string_view code;  // as FullCalendar's locales name it
    const char16_t *subscribe, *address, *download;
};

// clang-format off
constexpr Words kWords[] = {
    {u"en", u"Subscribe", u"Web address", u"Download"},
    {u"af", u"Teken in", u"Webadres", u"Laai af"},
    {u"ar", u"\u0627\u0634\u062A\u0631\u0627\u0643", u"\u0639\u0646\u0648\u0627\u0646 \u0627\u0644\u0648\u064A\u0628", u"\u062A\u0646\u0632\u064A\u0644"},
    {u"bg", u"\u0410\u0431\u043E\u043D\u0438\u0440\u0430\u043D\u0435", u"\u0423\u0435\u0431 \u0430\u0434\u0440\u0435\u0441", u"\u0418\u0437\u0442\u0435\u0433\u043B\u044F\u043D\u0435"},
    {u"bs", u"Pretplati se", u"Web adresa", u"Preuzmi"},
    {u"ca", u"Subscriu-te", u"Adre\u00E7a web", u"Baixa"},
    {u"cs", u"Odeb\u00EDrat", u"Webov\u00E1 adresa", u"St\u00E1hnout"},
    {u"cy", u"Tanysgrifio", u"Cyfeiriad gwe", u"Lawrlwytho"},
    {u"da", u"Abonn\u00E9r", u"Webadresse", u"Hent"},
    {u"de", u"Abonnieren", u"Webadresse", u"Herunterladen"},
    {u"el", u"\u0395\u03B3\u03B3\u03C1\u03B1\u03C6\u03AE", u"\u0394\u03B9\u03B5\u03CD\u03B8\u03C5\u03BD\u03C3\u03B7 \u03B9\u03C3\u03C4\u03BF\u03CD", u"\u039B\u03AE\u03C8\u03B7"},
    {u"eo", u"Aboni", u"Retadreso", u"El\u015Duti"},
    {u"es", u"Suscribirse", u"Direcci\u00F3n web", u"Descargar"},
    {u"et", u"Telli", u"Veebiaadress", u"Laadi alla"},
    {u"eu", u"Harpidetu", u"Web helbidea", u"Deskargatu"},
    {u"fa", u"\u0627\u0634\u062A\u0631\u0627\u06A9", u"\u0646\u0634\u0627\u0646\u06CC \u0648\u0628", u"\u062F\u0627\u0646\u0644\u0648\u062F"},
    {u"fi", u"Tilaa", u"Verkko-osoite", u"Lataa"},
    {u"fr", u"S\u2019abonner", u"Adresse web", u"T\u00E9l\u00E9charger"},
    {u"gl", u"Subscribirse", u"Enderezo web", u"Descargar"},
    {u"he", u"\u05D4\u05E8\u05E9\u05DE\u05D4", u"\u05DB\u05EA\u05D5\u05D1\u05EA \u05D0\u05D9\u05E0\u05D8\u05E8\u05E0\u05D8", u"\u05D4\u05D5\u05E8\u05D3\u05D4"},
    {u"hi", u"\u0938\u0926\u0938\u094D\u092F\u0924\u093E \u0932\u0947\u0902", u"\u0935\u0947\u092C \u092A\u0924\u093E", u"\u0921\u093E\u0909\u0928\u0932\u094B\u0921 \u0915\u0930\u0947\u0902"},
    {u"hr", u"Pretplati se", u"Web adresa", u"Preuzmi"},
    {u"hu", u"Feliratkoz\u00E1s", u"Webc\u00EDm", u"Let\u00F6lt\u00E9s"},
    {u"id", u"Berlangganan", u"Alamat web", u"Unduh"},
    {u"it", u"Iscriviti", u"Indirizzo web", u"Scarica"},
    {u"ja", u"\u8CFC\u8AAD", u"\u30A6\u30A7\u30D6\u30A2\u30C9\u30EC\u30B9", u"\u30C0\u30A6\u30F3\u30ED\u30FC\u30C9"},
    {u"ko", u"\uAD6C\uB3C5", u"\uC6F9 \uC8FC\uC18C", u"\uB2E4\uC6B4\uB85C\uB4DC"},
    {u"lt", u"Prenumeruoti", u"Tinklalapio adresas", u"Atsisi\u0173sti"},
    {u"lv", u"Abon\u0113t", u"T\u012Bmek\u013Ca adrese", u"Lejupiel\u0101d\u0113t"},
    {u"mk", u"\u041F\u0440\u0435\u0442\u043F\u043B\u0430\u0442\u0438 \u0441\u0435", u"\u0412\u0435\u0431 \u0430\u0434\u0440\u0435\u0441\u0430", u"\u041F\u0440\u0435\u0437\u0435\u043C\u0438"},
    {u"ms", u"Langgan", u"Alamat web", u"Muat turun"},
    {u"nb", u"Abonner", u"Nettadresse", u"Last ned"},
    {u"nl", u"Abonneren", u"Webadres", u"Downloaden"},
    {u"nn", u"Abonner", u"Nettadresse", u"Last ned"},
    {u"pl", u"Subskrybuj", u"Adres internetowy", u"Pobierz"},
    {u"pt", u"Subscrever", u"Endere\u00E7o web", u"Transferir"},
    {u"pt-br", u"Assinar", u"Endere\u00E7o web", u"Baixar"},
    {u"ro", u"Abonare", u"Adres\u0103 web", u"Desc\u0103rcare"},
    {u"ru", u"\u041F\u043E\u0434\u043F\u0438\u0441\u0430\u0442\u044C\u0441\u044F", u"\u0412\u0435\u0431-\u0430\u0434\u0440\u0435\u0441", u"\u0421\u043A\u0430\u0447\u0430\u0442\u044C"},
    {u"sk", u"Odobera\u0165", u"Webov\u00E1 adresa", u"Stiahnu\u0165"},
    {u"sl", u"Naro\u010Di se", u"Spletni naslov", u"Prenesi"},
    {u"sq", u"Abonohu", u"Adresa e uebit", u"Shkarko"},
    {u"sr", u"Pretplati se", u"Veb adresa", u"Preuzmi"},
    {u"sr-cyrl", u"\u041F\u0440\u0435\u0442\u043F\u043B\u0430\u0442\u0438 \u0441\u0435", u"\u0412\u0435\u0431 \u0430\u0434\u0440\u0435\u0441\u0430", u"\u041F\u0440\u0435\u0443\u0437\u043C\u0438"},
    {u"sv", u"Prenumerera", u"Webbadress", u"Ladda ner"},
    {u"th", u"\u0E2A\u0E21\u0E31\u0E04\u0E23\u0E23\u0E31\u0E1A", u"\u0E17\u0E35\u0E48\u0E2D\u0E22\u0E39\u0E48\u0E40\u0E27\u0E47\u0E1A", u"\u0E14\u0E32\u0E27\u0E19\u0E4C\u0E42\u0E2B\u0E25\u0E14"},
    {u"tr", u"Abone ol", u"Web adresi", u"\u0130ndir"},
    {u"uk", u"\u041F\u0456\u0434\u043F\u0438\u0441\u0430\u0442\u0438\u0441\u044F", u"\u0412\u0435\u0431\u0430\u0434\u0440\u0435\u0441\u0430", u"\u0417\u0430\u0432\u0430\u043D\u0442\u0430\u0436\u0438\u0442\u0438"},
    {u"vi", u"\u0110\u0103ng k\u00FD", u"\u0110\u1ECBa ch\u1EC9 web", u"T\u1EA3i xu\u1ED1ng"},
    {u"zh-cn", u"\u8BA2\u9605", u"\u7F51\u5740", u"\u4E0B\u8F7D"},
    {u"zh-tw", u"\u8A02\u95B1", u"\u7DB2\u5740", u"\u4E0B\u8F09"},
};
// clang-format on

// The words of the language as FullCalendar takes its code: in lower case, then without its
// last "-part" while there are none ("de-AT" has German's); null when the language has none.
const Words* WordsOf(const CString& language) {
    CString code = language;
    code.MakeLower();
    for (;;) {
        for (const Words& words : kWords)
            if (code.view() == words.code) return &words;
        const int dash = code.ReverseFind(u'-');
        if (dash < 0) return nullptr;
        code = code.Left(dash);
    }
}

}  // namespace

SubscribeWords SubscribeCaptions(const CSitewrightExtension& calendar) {
    const Words* own = WordsOf(calendar.language);
    const Words& words = own ? *own : kWords[0];
    SubscribeWords captions;
    // English keeps the small letters of FullCalendar's own English buttons ("today").
    captions.button = calendar.buttonTextSubscribe;
    if (captions.button.IsEmpty()) captions.button = &words == &kWords[0] ? u"subscribe" : words.subscribe;
    CString typed[3];
    for (int i = 0; i < 3; ++i) ExtractField(calendar.subscribeMenuText, i, u'|', typed[i]);
    captions.subscribe = typed[0].IsEmpty() ? CString(words.subscribe) : typed[0];
    captions.address = typed[1].IsEmpty() ? CString(words.address) : typed[1];
    captions.download = typed[2].IsEmpty() ? CString(words.download) : typed[2];
    const bool designersOwn = !calendar.buttonTextSubscribe.IsEmpty() && !typed[0].IsEmpty() &&
                              !typed[1].IsEmpty() && !typed[2].IsEmpty();
    captions.inLanguage = own || designersOwn;
    return captions;
}
