// What the page of a calendar adds for the details of its events (calendar/event_details.h):
// the script that opens an event's details, draws the legend of categories and shows
// cancelled events as cancelled (resources/web/js/dayloom-details.js), published beside
// FullCalendar, and the part of the page's own script that sets it up (calendar.js).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/cstring.h"

class CSitewrightExtension;
struct KnownRecords;

inline constexpr const char16_t* kDetailsScriptName = u"dayloom-details.js";

// Whether the calendar's page carries the script: an event its page holds has details, or its
// events are read on the web server or from a feed, where any may have them. A calendar whose
// events have none publishes as it did before they existed.
// known, when given, holds the calendar's known records read already (KnownRecordsOf), so
// that a caller that asks for them too keys them once.
bool CalendarShowsDetails(const CSitewrightExtension& calendar,
                          const KnownRecords* known = nullptr);

// The categories of the events the calendar's page holds (its own events, a local CSV file, an
// Access table, the occurrences a local iCalendar file draws), each with how many events of it
// there are, in the order of their names; none for events read on the server or from a feed.
// known as CalendarShowsDetails takes it.
std::vector<std::pair<std::u16string, int>> CategoryCounts(const CSitewrightExtension& calendar,
                                                           const KnownRecords* known = nullptr);

// The words of the details view, the legend and the cancelled label (and, for a source read on
// the server or from a feed, of the lines that say events could not be loaded) that the page
// shows in English because its language has none (page_words.h).
std::vector<std::u16string_view> DetailsWordsInEnglish(const CSitewrightExtension& calendar);

// The texts calendar.js takes for the script's set-up, escaped for its string literals: the
// words of the details view and the legend in the calendar's language (page_words.h), where
// the legend stands, and the category colours as the items of an array (['Home', '#D83737']).
struct DetailsSetup {
    CString language, cancelled, add, close, location, category, categories, more;
    CString legend;  // "above", "below" or empty
    CString colors;
};
DetailsSetup DetailsSetupOf(const CSitewrightExtension& calendar);
