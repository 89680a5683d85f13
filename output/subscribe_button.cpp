/*
 * Decides whether the calendar offers a subscription, where it leads and how its menu looks. Both
 * ShowsSubscribeButton and SubscribeTarget try the calendar's own file before the feed, an order
 * they must share for button and link to agree. The menu's rules are written only when the button
 * shows.
 */
#include "output/subscribe_button.h"

#include <string_view>

#include "core/extension.h"
#include "output/calendar_export.h"
#include "output/calendar_feed.h"
#include "output/color_format.h"
#include "platform/ical_library.h"

using namespace std::string_view_literals;

namespace {

// A property whose value is a colour: prefix, the colour, ";".
void AppendColor(CString& css, std::u16string_view prefix, unsigned color) {
    css += prefix;
    css += FormatHexColor(color);
    css += u";\r\n"sv;
}

// A data source that is not in the table counts as no feed.
bool IsFeed(const CSitewrightExtension& calendar) {
    const DataSourceRow* source = FindDataSource(calendar.dataSource);
    return source && source->events == EventsPart::Feed;
}

}  // namespace

bool ShowsSubscribeButton(const CSitewrightExtension& calendar) {
    // With a file of its own, the calendar's answer rests on libical alone; the feed is not tried
    // as a substitute.
    if (!NamesSubscribeButton(calendar)) return false;
    // A file libical cannot write is none.
    if (HasCalendarFile(calendar)) return IcalMissing().empty();
    return IsFeed(calendar) && !FeedSubscribeAddress(calendar).IsEmpty();
}

CString SubscribeTarget(CSitewrightExtension& calendar) {
    if (HasCalendarFile(calendar)) {
        // Only a folder is asked for, so a made-up name with the .ics extension will do. Its
        // closing slashes go before one is added: "ics/" becomes "ics", then "ics/" and the file's
        // name.
        CString folder = calendar.GetPublishSubFolder(u"x.ics");
        folder.TrimRight(u'/');
        const CString name = CalendarFileName(calendar);
        return folder.IsEmpty() ? name : folder + u"/" + name;
    }
    if (IsFeed(calendar)) return FeedSubscribeAddress(calendar);
    return {};
}

void AppendSubscribeMenuRules(CString& css, const CSitewrightExtension& calendar) {
    if (!ShowsSubscribeButton(calendar)) return;
    // The menu stands over the calendar, below its button.
    css += u"#$ID$.fc\r\n{\r\n   position: relative;\r\n}\r\n"sv;
    css += u"#$ID$ .dayloom-subscribe-menu\r\n{\r\n"sv;
    css += u"   position: absolute;\r\n   z-index: 10;\r\n   display: flex;\r\n"sv;
    css += u"   flex-direction: column;\r\n   min-width: 12em;\r\n   max-width: 100%;\r\n"sv;
    css += u"   padding: 0.25em 0;\r\n"sv;
    AppendColor(css, u"   background-color: "sv, calendar.backgroundColor);
    AppendColor(css, u"   border: 1px solid "sv, calendar.borderColor);
    css += u"   box-shadow: 0 2px 6px rgba(0, 0, 0, 0.25);\r\n}\r\n"sv;
    css += u"#$ID$ .dayloom-subscribe-menu a\r\n{\r\n   padding: 0.5em 1em;\r\n"sv;
    AppendColor(css, u"   color: "sv, calendar.textColor);
    css += u"   text-decoration: none;\r\n}\r\n"sv;
    css += u"#$ID$ .dayloom-subscribe-menu a:hover, #$ID$ .dayloom-subscribe-menu a:focus\r\n"sv;
    css += u"{\r\n   text-decoration: underline;\r\n}\r\n"sv;
    css += u"#$ID$ .dayloom-subscribe-menu a span\r\n{\r\n   display: block;\r\n"sv;
    css += u"   font-size: 0.85em;\r\n   overflow-wrap: anywhere;\r\n}\r\n"sv;
}
