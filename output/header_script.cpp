#include "output/header_script.h"

#include "core/extension.h"
#include "output/event_script.h"
#include "output/js_string.h"
#include "output/local_sources.h"
#include "output/server_events.h"

namespace {

void AppendLibraryScript(CString& script, const CString& folder, const char16_t* fileName) {
    script += u"<script type=\"text/javascript\" src=\"";
    if (!folder.IsEmpty()) {
        script += folder;
        script += u'/';
    }
    script += fileName;
    script += u"\"></script>\r\n";
}

// prefix, the value as string content, suffix.
void AppendQuoted(CString& script, const char16_t* prefix, const CString& value,
                  const char16_t* suffix) {
    script += prefix;
    AppendJsStringContent(script, value.view());
    script += suffix;
}

void AppendSettingsEvents(const CStringArray& events, CString& script) {
    script += u"      var events = [\r\n";
    for (int k = 0; k < events.GetSize(); ++k)
        AppendEventObject(script, events[k], u"|", k + 1 == events.GetSize());
    script += u"      ];\r\n";
}

bool EndsWithLineTerminator(std::u16string_view text) {
    if (text.empty()) return false;
    const char16_t last = text.back();
    return last == u'\n' || last == u'\r' || last == u'\u2028' || last == u'\u2029';
}

}  // namespace

CString CalendarMarkup() { return CString(u"<div id=\"$ID$\"></div>"); }

CString HeaderScript(CSitewrightExtension& calendar) {
    const CString folder = calendar.GetPublishSubFolder(kScriptFileName);
    const bool english = calendar.language == u"en";
    CString script;

    AppendLibraryScript(script, folder, u"fullcalendar.min.js");
    if (!english) AppendLibraryScript(script, folder, u"fullcalendar-locales.min.js");

    script += u"<SCRIPT type=\"text/javascript\">\r\n";
    script += u"   document.addEventListener('DOMContentLoaded', function()\r\n";
    script += u"   {\r\n";

    switch (calendar.dataSource) {
        case CsvLocal:
        case AccessLocal:
            AppendLocalEvents(calendar, script);
            break;
        case NoSource:
            AppendSettingsEvents(calendar.events, script);
            break;
        case CsvOnline:
        case MySqlOnline:
        case JsonOnline:
            AppendServerEvents(calendar, script);
            break;
        default:
            break;  // an unknown source leaves `events` undefined
    }

    script += u"      var calendarEl = document.getElementById('$ID$');\r\n";
    script += u"      var calendar = new FullCalendar.Calendar(calendarEl,\r\n";
    script += u"      {\r\n";
    script += calendar.weekStart != 0 ? u"         firstDay: 1,\r\n" : u"         firstDay: 0,\r\n";
    if (!english) AppendQuoted(script, u"         locale: '", calendar.language, u"',\r\n");
    AppendQuoted(script, u"         buttonText: { today: '", calendar.buttonTextToday,
                 u"', month: '");
    AppendQuoted(script, u"", calendar.buttonTextMonth, u"', week: '");
    AppendQuoted(script, u"", calendar.buttonTextWeek, u"', day: '");
    AppendQuoted(script, u"", calendar.buttonTextDay, u"', list: '");
    AppendQuoted(script, u"", calendar.buttonTextList, u"'},\r\n");
    script += u"         headerToolbar: \r\n";
    script += u"         {\r\n";
    AppendQuoted(script, u"            left: '", calendar.navigation, u"',\r\n");
    script += u"            center: 'title',\r\n";
    AppendQuoted(script, u"            right: '", calendar.views, u"'\r\n");
    script += u"         },\r\n";
    if (!calendar.initialDate.IsEmpty())
        AppendQuoted(script, u"         initialDate: '", calendar.initialDate, u"',\r\n");
    script += u"         navLinks: true,\r\n";
    script += u"         editable: false,\r\n";
    script += u"         dayMaxEvents: true,\r\n";
    if (calendar.naturalHeight != 0) script += u"         contentHeight: 'auto',\r\n";
    if (calendar.extraOptions.IsEmpty()) {
        script += u"         events: events\r\n";
    } else {
        script += u"         events: events,\r\n";
        script += calendar.extraOptions;  // code by design: written as typed
        // A "//" comment at the end of the options would otherwise swallow the closing "});".
        if (!EndsWithLineTerminator(calendar.extraOptions.view())) script += u"\r\n";
    }
    script += u"      });\r\n";
    script += u"      calendar.render();\r\n";
    script += u"   });\r\n";
    script += u"</SCRIPT>\r\n";
    return script;
}
