#include "output/header_script.h"

#include <string_view>
#include <vector>

#include "core/extension.h"
#include "output/calendar_events.h"
#include "output/calendar_feed.h"
#include "output/event_script.h"
#include "output/js_string.h"
#include "output/local_sources.h"
#include "output/narrow_view.h"
#include "output/server_events.h"
#include "output/subscribe_button.h"

using namespace std::string_view_literals;  // fixed fragments with their lengths known

namespace {

void AppendLibraryScript(CString& script, const CString& folder, std::u16string_view fileName) {
    script += u"<script type=\"text/javascript\" src=\""sv;
    if (!folder.IsEmpty()) {
        script += folder;
        script += u'/';
    }
    script += fileName;
    script += u"\"></script>\r\n"sv;
}

// prefix, the value as string content, suffix.
void AppendQuoted(CString& script, std::u16string_view prefix, const CString& value,
                  std::u16string_view suffix) {
    script += prefix;
    AppendJsStringContent(script, value.view());
    script += suffix;
}

bool AppendSettingsEvents(const CStringArray& events, CString& script, size_t roomAfter) {
    script += u"      var events = [\r\n"sv;
    std::vector<std::u16string_view> records;
    records.reserve(static_cast<size_t>(events.GetSize()));
    for (const CString& event : events) records.push_back(event.view());
    const bool repeats = AppendEventObjects(script, records, u"|", roomAfter + 16);
    script += u"      ];\r\n"sv;
    return repeats;
}

// The rrule library and FullCalendar's plugin for it, after the bundles they extend.
CString RepeatScripts(const CString& folder) {
    CString scripts;
    AppendLibraryScript(scripts, folder, u"rrule.min.js"sv);
    AppendLibraryScript(scripts, folder, u"fullcalendar-rrule.min.js"sv);
    return scripts;
}

// An empty caption is left out, so FullCalendar shows its language's own word, not an empty
// button; captions all empty leave out buttonText.
void AppendButtonText(CString& script, const CSitewrightExtension& calendar) {
    const std::pair<std::u16string_view, const CString*> captions[] = {
        {u"today: '"sv, &calendar.buttonTextToday}, {u"month: '"sv, &calendar.buttonTextMonth},
        {u"week: '"sv, &calendar.buttonTextWeek},   {u"day: '"sv, &calendar.buttonTextDay},
        {u"list: '"sv, &calendar.buttonTextList}};
    bool first = true;
    for (const auto& [key, caption] : captions) {
        if (caption->IsEmpty()) continue;
        script += first ? u"         buttonText: { "sv : u"', "sv;
        script += key;
        AppendJsStringContent(script, caption->view());
        first = false;
    }
    if (!first) script += u"'},\r\n"sv;
}

bool EndsWithLineTerminator(std::u16string_view text) {
    if (text.empty()) return false;
    const char16_t last = text.back();
    return last == u'\n' || last == u'\r' || last == u'\u2028' || last == u'\u2029';
}

// What follows the events: the calendar made with its options, and rendered.
CString CalendarCreation(CSitewrightExtension& calendar, bool english) {
    CString script;
    AppendNarrowState(script, calendar);
    script += u"      var calendarEl = document.getElementById('$ID$');\r\n"sv;
    script += u"      var calendar = new FullCalendar.Calendar(calendarEl,\r\n"sv;
    script += u"      {\r\n"sv;
    script += WeekStartsOnMonday(calendar.weekStart) ? u"         firstDay: 1,\r\n"sv
                                                     : u"         firstDay: 0,\r\n"sv;
    if (!english) AppendQuoted(script, u"         locale: '"sv, calendar.language, u"',\r\n"sv);
    AppendButtonText(script, calendar);
    AppendSubscribeButton(script, calendar);
    script += u"         headerToolbar: \r\n"sv;
    script += u"         {\r\n"sv;
    AppendQuoted(script, u"            left: '"sv, calendar.navigation, u"',\r\n"sv);
    script += u"            center: 'title',\r\n"sv;
    AppendQuoted(script, u"            right: '"sv, calendar.views, u"'\r\n"sv);
    script += u"         },\r\n"sv;
    if (!calendar.initialDate.IsEmpty())
        AppendQuoted(script, u"         initialDate: '"sv, calendar.initialDate, u"',\r\n"sv);
    AppendNarrowOptions(script, calendar);
    script += u"         navLinks: true,\r\n"sv;
    script += u"         editable: false,\r\n"sv;
    script += u"         dayMaxEvents: true,\r\n"sv;
    if (calendar.naturalHeight != 0) script += u"         contentHeight: 'auto',\r\n"sv;
    if (calendar.extraOptions.IsEmpty()) {
        script += u"         events: events\r\n"sv;
    } else {
        script += u"         events: events,\r\n"sv;
        script += calendar.extraOptions;  // code by design: written as typed
        // A "//" comment at the end of the options would otherwise swallow the closing "});".
        if (!EndsWithLineTerminator(calendar.extraOptions.view())) script += u"\r\n"sv;
    }
    script += u"      });\r\n"sv;
    script += u"      calendar.render();\r\n"sv;
    script += u"   });\r\n"sv;
    script += u"</SCRIPT>\r\n"sv;
    return script;
}

}  // namespace

CString CalendarMarkup() { return CString(u"<div id=\"$ID$\"></div>"); }

CString HeaderScript(CSitewrightExtension& calendar) {
    const CString folder = calendar.GetPublishSubFolder(kScriptFileName);
    const bool english = calendar.language == u"en";
    // Made first, so that the events, which are most of the script, can take room for it too.
    const CString creation = CalendarCreation(calendar, english);
    const size_t roomAfter = creation.view().size();
    CString script;

    AppendLibraryScript(script, folder, u"fullcalendar.min.js"sv);
    if (!english) AppendLibraryScript(script, folder, u"fullcalendar-locales.min.js"sv);
    if (ShowsSubscribeButton(calendar)) AppendLibraryScript(script, folder, kSubscribeScriptName);
    const bool serverEvents = calendar.dataSource == CsvOnline ||
                              calendar.dataSource == MySqlOnline ||
                              calendar.dataSource == JsonOnline;
    // Events read on the server may repeat; the others are known once they are written.
    if (serverEvents) script += RepeatScripts(folder);
    const int libraryEnd = script.GetLength();
    bool repeats = false;
    if (calendar.dataSource == IcsOnline) AppendLibraryScript(script, folder, u"ical.min.js"sv);

    script += u"<SCRIPT type=\"text/javascript\">\r\n"sv;
    script += u"   document.addEventListener('DOMContentLoaded', function()\r\n"sv;
    script += u"   {\r\n"sv;

    switch (calendar.dataSource) {
        case CsvLocal:
        case AccessLocal:
            repeats = AppendLocalEvents(calendar, script, roomAfter);
            break;
        case NoSource:
            repeats = AppendSettingsEvents(calendar.events, script, roomAfter);
            break;
        case IcsLocal:
            AppendCalendarFileEvents(calendar, script, roomAfter);
            break;
        case IcsOnline:
            AppendFeedEvents(calendar, script);
            break;
        case CsvOnline:
        case MySqlOnline:
        case JsonOnline:
            AppendServerEvents(calendar, script);
            break;
        default:
            break;  // an unknown source leaves `events` undefined
    }

    script += creation;
    if (!repeats) return script;
    // A page without repeating events stays as it was; this one loads the plugin too.
    return script.Left(libraryEnd) + RepeatScripts(folder) + script.Mid(libraryEnd);
}

bool WeekStartsOnMonday(int weekStart) { return weekStart != 0; }

CString WeekStartEffect(int weekStart) {
    return WeekStartsOnMonday(weekStart) ? u"the week starts on Monday, as for every value but 0"
                                         : u"the week starts on Sunday";
}
