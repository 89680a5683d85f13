#include "output/subscribe_words.h"

#include <string_view>

#include "core/extension.h"

namespace {

struct Words {
    std::u16string_view code;  // as FullCalendar's locales name it
    const char16_t *subscribe, *address, *download;
};

constexpr Words kWords[] = {
    {u"en", u"Subscribe", u"Web address", u"Download"},
    {u"af", u"Teken in", u"Webadres", u"Laai af"},
    {u"ar", u"اشتراك", u"عنوان الويب", u"تنزيل"},
    {u"bg", u"Абониране", u"Уеб адрес", u"Изтегляне"},
    {u"bs", u"Pretplati se", u"Web adresa", u"Preuzmi"},
    {u"ca", u"Subscriu-te", u"Adreça web", u"Baixa"},
    {u"cs", u"Odebírat", u"Webová adresa", u"Stáhnout"},
    {u"cy", u"Tanysgrifio", u"Cyfeiriad gwe", u"Lawrlwytho"},
    {u"da", u"Abonnér", u"Webadresse", u"Hent"},
    {u"de", u"Abonnieren", u"Webadresse", u"Herunterladen"},
    {u"el", u"Εγγραφή", u"Διεύθυνση ιστού", u"Λήψη"},
    {u"eo", u"Aboni", u"Retadreso", u"Elŝuti"},
    {u"es", u"Suscribirse", u"Dirección web", u"Descargar"},
    {u"et", u"Telli", u"Veebiaadress", u"Laadi alla"},
    {u"eu", u"Harpidetu", u"Web helbidea", u"Deskargatu"},
    {u"fa", u"اشتراک", u"نشانی وب", u"دانلود"},
    {u"fi", u"Tilaa", u"Verkko-osoite", u"Lataa"},
    {u"fr", u"S’abonner", u"Adresse web", u"Télécharger"},
    {u"gl", u"Subscribirse", u"Enderezo web", u"Descargar"},
    {u"he", u"הרשמה", u"כתובת אינטרנט", u"הורדה"},
    {u"hi", u"सदस्यता लें", u"वेब पता", u"डाउनलोड करें"},
    {u"hr", u"Pretplati se", u"Web adresa", u"Preuzmi"},
    {u"hu", u"Feliratkozás", u"Webcím", u"Letöltés"},
    {u"id", u"Berlangganan", u"Alamat web", u"Unduh"},
    {u"it", u"Iscriviti", u"Indirizzo web", u"Scarica"},
    {u"ja", u"購読", u"ウェブアドレス", u"ダウンロード"},
    {u"ko", u"구독", u"웹 주소", u"다운로드"},
    {u"lt", u"Prenumeruoti", u"Tinklalapio adresas", u"Atsisiųsti"},
    {u"lv", u"Abonēt", u"Tīmekļa adrese", u"Lejupielādēt"},
    {u"mk", u"Претплати се", u"Веб адреса", u"Преземи"},
    {u"ms", u"Langgan", u"Alamat web", u"Muat turun"},
    {u"nb", u"Abonner", u"Nettadresse", u"Last ned"},
    {u"nl", u"Abonneren", u"Webadres", u"Downloaden"},
    {u"nn", u"Abonner", u"Nettadresse", u"Last ned"},
    {u"pl", u"Subskrybuj", u"Adres internetowy", u"Pobierz"},
    {u"pt", u"Subscrever", u"Endereço web", u"Transferir"},
    {u"pt-br", u"Assinar", u"Endereço web", u"Baixar"},
    {u"ro", u"Abonare", u"Adresă web", u"Descărcare"},
    {u"ru", u"Подписаться", u"Веб-адрес", u"Скачать"},
    {u"sk", u"Odoberať", u"Webová adresa", u"Stiahnuť"},
    {u"sl", u"Naroči se", u"Spletni naslov", u"Prenesi"},
    {u"sq", u"Abonohu", u"Adresa e uebit", u"Shkarko"},
    {u"sr", u"Pretplati se", u"Veb adresa", u"Preuzmi"},
    {u"sr-cyrl", u"Претплати се", u"Веб адреса", u"Преузми"},
    {u"sv", u"Prenumerera", u"Webbadress", u"Ladda ner"},
    {u"th", u"สมัครรับ", u"ที่อยู่เว็บ", u"ดาวน์โหลด"},
    {u"tr", u"Abone ol", u"Web adresi", u"İndir"},
    {u"uk", u"Підписатися", u"Вебадреса", u"Завантажити"},
    {u"vi", u"Đăng ký", u"Địa chỉ web", u"Tải xuống"},
    {u"zh-cn", u"订阅", u"网址", u"下载"},
    {u"zh-tw", u"訂閱", u"網址", u"下載"},
};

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
    if (captions.button.IsEmpty())
        captions.button = &words == &kWords[0] ? u"subscribe" : words.subscribe;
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
