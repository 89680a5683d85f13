#include "output/calendar_zone.h"

#include "calendar/time_zone.h"
#include "core/extension.h"
#include "output/js_string.h"
#include "resources/web_glue.h"

namespace {

struct ZoneWords {
    std::u16string_view code;  // as FullCalendar's locales name it
    std::u16string_view words;
};

// FullCalendar's locales have no words for it. In other languages than English the zone's
// name follows a colon, as the name the browser gives is in the nominative.
constexpr ZoneWords kZoneWords[] = {
    {u"en", u"Times in {zone}"},         {u"ca", u"Fus horari: {zone}"},
    {u"cs", u"Časové pásmo: {zone}"},    {u"da", u"Tidszone: {zone}"},
    {u"de", u"Zeitzone: {zone}"},        {u"el", u"Ζώνη ώρας: {zone}"},
    {u"es", u"Zona horaria: {zone}"},    {u"fi", u"Aikavyöhyke: {zone}"},
    {u"fr", u"Fuseau horaire : {zone}"}, {u"hu", u"Időzóna: {zone}"},
    {u"it", u"Fuso orario: {zone}"},     {u"ja", u"タイムゾーン: {zone}"},
    {u"ko", u"시간대: {zone}"},          {u"nb", u"Tidssone: {zone}"},
    {u"nl", u"Tijdzone: {zone}"},        {u"nn", u"Tidssone: {zone}"},
    {u"pl", u"Strefa czasowa: {zone}"},  {u"pt", u"Fuso horário: {zone}"},
    {u"ro", u"Fus orar: {zone}"},        {u"ru", u"Часовой пояс: {zone}"},
    {u"sk", u"Časové pásmo: {zone}"},    {u"sv", u"Tidszon: {zone}"},
    {u"tr", u"Saat dilimi: {zone}"},     {u"uk", u"Часовий пояс: {zone}"},
    {u"zh-cn", u"时区：{zone}"},         {u"zh-tw", u"時區：{zone}"},
};

}  // namespace

CString PageTimeZone(const CSitewrightExtension& calendar) {
    if (calendar.timeZone.IsEmpty() || !IsTimeZoneName(calendar.timeZone.ToUtf8())) return {};
    return calendar.timeZone;
}

bool ShowsVisitorZone(const CSitewrightExtension& calendar) {
    return calendar.timesShownIn == TimesInVisitorZone && !PageTimeZone(calendar).IsEmpty();
}

std::u16string_view ZoneLineWords(const CString& language) {
    // As FullCalendar takes a code: in lower case, then without its last "-part".
    CString code = language;
    code.MakeLower();
    for (;;) {
        for (const ZoneWords& words : kZoneWords)
            if (code.view() == words.code) return words.words;
        const int dash = code.ReverseFind(u'-');
        if (dash < 0) return kZoneWords[0].words;
        code = code.Left(dash);
    }
}

void AppendZoneScript(CString& script, const CSitewrightExtension& calendar) {
    const CString zone = PageTimeZone(calendar);
    if (zone.IsEmpty()) return;
    CString zoneText, words;
    AppendJsStringContent(zoneText, zone.view());
    AppendJsStringContent(words, ZoneLineWords(calendar.language));
    const WebValue values[] = {{u"time_zone", zoneText.view()}, {u"zone_words", words.view()}};
    const WebSwitch switches[] = {{u"visitor_zone", ShowsVisitorZone(calendar)}};
    WebGlue::File(u"js/time_zone.js").Write(script, values, switches);
}
