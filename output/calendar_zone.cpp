/*
 * Supplies the calendar's time zone to its page. PageTimeZone is the single gate: the other checks
 * go through it, so an unknown zone name behaves like no zone, and AppendZoneScript then leaves
 * the script untouched.
 */
#include "output/calendar_zone.h"

#include "calendar/time_zone.h"
#include "core/extension.h"
#include "output/js_string.h"
#include "output/page_words.h"
#include "resources/web_glue.h"

CString PageTimeZone(const CSitewrightExtension& calendar) {
    if (calendar.timeZone.IsEmpty() || !IsTimeZoneName(calendar.timeZone.ToUtf8())) return {};
    return calendar.timeZone;
}

bool ShowsVisitorZone(const CSitewrightExtension& calendar) {
    return calendar.timesShownIn == TimesInVisitorZone && !PageTimeZone(calendar).IsEmpty();
}

std::u16string_view ZoneLineWords(const CString& language) {
    return PageWordIn(language, PageWord::TimesIn);
}

void AppendZoneScript(CString& script, const CSitewrightExtension& calendar) {
    const CString zone = PageTimeZone(calendar);
    if (zone.IsEmpty()) return;
    CString zoneText, words;
    // The values array holds views into zoneText and words, so both are filled before it is built
    // and stay unchanged until Write returns.
    AppendJsStringContent(zoneText, zone.view());
    AppendJsStringContent(words, ZoneLineWords(calendar.language));
    const WebValue values[] = {{u"time_zone", zoneText.view()}, {u"zone_words", words.view()}};
    const WebSwitch switches[] = {{u"visitor_zone", ShowsVisitorZone(calendar)}};
    WebGlue::File(u"js/time_zone.js").Write(script, values, switches);
}
