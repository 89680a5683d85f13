#include "output/header_script.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/extension.h"
#include "output/calendar_events.h"
#include "output/calendar_feed.h"
#include "output/calendar_zone.h"
#include "output/details_view.h"
#include "output/event_periods.h"
#include "output/event_script.h"
#include "output/js_string.h"
#include "output/local_sources.h"
#include "output/narrow_view.h"
#include "output/page_words.h"
#include "output/server_events.h"
#include "output/subscribe_button.h"
#include "output/subscribe_words.h"
#include "resources/web_glue.h"

using namespace std::string_view_literals;  // fixed fragments with their lengths known

namespace {

CString StringContent(const CString& value) {
    CString content;
    AppendJsStringContent(content, value.view());
    return content;
}

void AppendLibraryScript(CString& script, const CString& folder, std::u16string_view fileName) {
    script += u"<script type=\"text/javascript\" src=\""sv;
    if (!folder.IsEmpty()) {
        script += folder;
        script += u'/';
    }
    script += fileName;
    script += u"\"></script>\r\n"sv;
}

bool AppendSettingsEvents(const KnownRecords& known, CString& script, size_t roomAfter) {
    script += u"      var events = [\r\n"sv;
    const bool repeats =
        AppendEventObjects(script, known.records, u"|", known.range, roomAfter + 16);
    script += u"      ];\r\n"sv;
    return repeats;
}

// A calendar of many events: the loader of its months' files, with the events no month holds.
bool AppendPeriodLoader(CSitewrightExtension& calendar, const KnownRecords& known,
                        CString& script, size_t roomAfter) {
    const EventPeriods& plan = PeriodsOf(known);
    CString folder = calendar.GetPublishSubFolder(u"x.ics");
    if (!folder.IsEmpty()) folder += u'/';
    folder += PeriodFolderName(calendar) + u"/";
    CString periods, numbers;
    for (const auto& [month, events] : plan.periods)
        periods += (periods.IsEmpty() ? CString() : CString(u" ")) + PeriodName(month);
    std::vector<std::u16string_view> held;
    for (size_t event : plan.always) {
        if (!held.empty()) numbers += u',';
        for (char digit : std::to_string(event)) numbers += static_cast<char16_t>(digit);
        held.push_back(known.records[event]);
    }
    const CString folderText = StringContent(folder);
    CString missing;
    AppendJsStringContent(missing, PageWordIn(calendar.language, PageWord::SomeEventsMissing));
    const WebValue values[] = {{u"folder", folderText.view()},
                               {u"periods", periods.view()},
                               {u"numbers", numbers.view()},
                               {u"some_events_missing", missing.view()}};
    const WebGlue& glue = WebGlue::File(u"js/period_events.js");
    glue.Write(script, values, {}, {}, u"objects");
    AppendEventObjects(script, held, known.separator, known.range, roomAfter + 16);
    glue.Write(script, values, {}, u"objects");
    return plan.repeats;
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

// The calendar's script (resources/web/js/calendar.js) before its events, or from them on;
// with details, the part that sets up the script of its events' details.
void AppendCalendarScript(CString& script, CSitewrightExtension& calendar, bool english,
                          bool afterEvents, bool details = false) {
    // The subscribe button: its menu (subscribe_button.h) offers the calendar's file or feed.
    const bool subscribe = ShowsSubscribeButton(calendar);
    const CString target = subscribe ? SubscribeTarget(calendar) : CString();
    const SubscribeWords words = SubscribeCaptions(calendar);
    // The view of narrow screens is one of FullCalendar's view names, which need no escaping.
    const bool narrow = HasNarrowView(calendar);
    CString narrowWidth;
    narrowWidth.Format(u"%d", calendar.narrowWidth);
    CString buttonText, extraOptions;
    AppendButtonText(buttonText, calendar);
    if (!calendar.extraOptions.IsEmpty()) {
        extraOptions = calendar.extraOptions;  // code by design: written as typed
        // A "//" comment at the end of the options would otherwise swallow the closing "});".
        if (!EndsWithLineTerminator(calendar.extraOptions.view())) extraOptions += u"\r\n"sv;
    }
    const CString zone = PageTimeZone(calendar);
    CString zoneScript;
    AppendZoneScript(zoneScript, calendar);
    const CString zoneText = StringContent(zone);
    const CString language = StringContent(calendar.language),
                  captionText = StringContent(words.button),
                  subscribeText = StringContent(words.subscribe),
                  addressText = StringContent(words.address),
                  downloadText = StringContent(words.download), targetText = StringContent(target),
                  navigation = StringContent(calendar.navigation),
                  views = StringContent(calendar.views),
                  initialDate = StringContent(calendar.initialDate);
    const DetailsSetup setup = details ? DetailsSetupOf(calendar) : DetailsSetup();
    const WebValue values[] = {
        {u"details_language", setup.language.view()},
        {u"word_cancelled", setup.cancelled.view()},
        {u"word_add", setup.add.view()},
        {u"word_close", setup.close.view()},
        {u"word_location", setup.location.view()},
        {u"word_category", setup.category.view()},
        {u"word_categories", setup.categories.view()},
        {u"word_more", setup.more.view()},
        {u"legend", setup.legend.view()},
        {u"category_colors", setup.colors.view()},
        {u"language", language.view()},
        {u"button_text", buttonText.view()},
        {u"caption", captionText.view()},
        {u"target", targetText.view()},
        {u"subscribe_caption", subscribeText.view()},
        {u"address_caption", addressText.view()},
        {u"download_caption", downloadText.view()},
        {u"narrow_view", calendar.narrowView.view()},
        {u"narrow_width", narrowWidth.view()},
        {u"navigation", navigation.view()},
        {u"views", views.view()},
        {u"initial_date", initialDate.view()},
        {u"options_follow", calendar.extraOptions.IsEmpty() ? u""sv : u","sv},
        {u"extra_options", extraOptions.view()},
        {u"time_zone_script", zoneScript.view()},
        {u"time_zone", zoneText.view()},
    };
    const WebSwitch switches[] = {
        {u"monday_first", WeekStartsOnMonday(calendar.weekStart)},
        {u"locale", !english},
        {u"subscribe", subscribe},
        {u"narrow", narrow},
        // A calendar of natural height grows to its content on every screen already.
        {u"narrow_grows", narrow && calendar.naturalHeight == 0},
        {u"initial_date", !calendar.initialDate.IsEmpty()},
        {u"natural_height", calendar.naturalHeight != 0},
        {u"details", details},
        {u"details_view", calendar.eventDetails != 0},
        {u"hide_cancelled", calendar.cancelledEvents == CancelledHidden},
        {u"calendar_zone", !zone.IsEmpty() && !ShowsVisitorZone(calendar)},
        {u"zone_line", !zone.IsEmpty()},
    };
    const WebGlue& glue = WebGlue::File(u"js/calendar.js");
    if (afterEvents)
        glue.Write(script, values, switches, u"events");
    else
        glue.Write(script, values, switches, {}, u"events");
}

// What follows the events: the calendar made with its options, and rendered.
CString CalendarCreation(CSitewrightExtension& calendar, bool english, bool details) {
    CString script;
    AppendCalendarScript(script, calendar, english, true, details);
    script += u"</SCRIPT>\r\n"sv;
    return script;
}

}  // namespace

CString CalendarMarkup() { return CString(u"<div id=\"$ID$\"></div>"); }

CString HeaderScript(CSitewrightExtension& calendar) {
    const CString folder = calendar.GetPublishSubFolder(kScriptFileName);
    const bool english = calendar.language == u"en";
    const DataSourceRow* source = FindDataSource(calendar.dataSource);
    // The known records are read once for the details and the events array.
    const std::shared_ptr<const KnownRecords> known =
        source && (source->events == EventsPart::LocalRecords ||
                   source->events == EventsPart::SettingsEvents)
            ? KnownRecordsOf(calendar)
            : nullptr;
    const bool details = CalendarShowsDetails(calendar, known.get());
    // Made first, so that the events, which are most of the script, can take room for it too.
    const CString creation = CalendarCreation(calendar, english, details);
    const size_t roomAfter = creation.view().size();
    CString script;

    AppendLibraryScript(script, folder, u"fullcalendar.min.js"sv);
    if (!english) AppendLibraryScript(script, folder, u"fullcalendar-locales.min.js"sv);
    if (!PageTimeZone(calendar).IsEmpty()) {
        AppendLibraryScript(script, folder, u"luxon.min.js"sv);
        AppendLibraryScript(script, folder, u"fullcalendar-luxon.min.js"sv);
    }
    if (ShowsSubscribeButton(calendar)) AppendLibraryScript(script, folder, kSubscribeScriptName);
    if (details) AppendLibraryScript(script, folder, kDetailsScriptName);
    // Events read on the server may repeat; the others are known once they are written.
    if (source && ReadsOnServer(*source)) script += RepeatScripts(folder);
    const int libraryEnd = script.GetLength();
    bool repeats = false;
    // A feed is read with ical.js, its repeats drawn by the rrule library, as the page's own are.
    if (source && source->events == EventsPart::Feed) {
        AppendLibraryScript(script, folder, u"ical.min.js"sv);
        AppendLibraryScript(script, folder, u"rrule.min.js"sv);
    }

    script += u"<SCRIPT type=\"text/javascript\">\r\n"sv;
    AppendCalendarScript(script, calendar, english, false);

    // An unknown source leaves `events` undefined.
    if (source) switch (source->events) {
        case EventsPart::LocalRecords:
        case EventsPart::SettingsEvents: {
            if (RangeLoaded(*known))
                repeats = AppendPeriodLoader(calendar, *known, script, roomAfter);
            else if (source->events == EventsPart::LocalRecords)
                repeats = AppendLocalEvents(*known, script, roomAfter);
            else
                repeats = AppendSettingsEvents(*known, script, roomAfter);
            break;
        }
        case EventsPart::CalendarFile:
            AppendCalendarFileEvents(calendar, script, roomAfter);
            break;
        case EventsPart::Feed:
            AppendFeedEvents(calendar, script);
            break;
        case EventsPart::ServerReader:
            AppendServerEvents(calendar, script);
            break;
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
