// The words a calendar's page shows its visitor besides FullCalendar's own (whose locales cover
// its buttons only): the subscribe menu's, the details view's, the legend's, the cancelled
// label, the lines that say events could not be loaded and the one that names the time zone,
// in the calendar's language. One
// table of words by language; English stands in for a language, or a word, the table has not.
// Dates and times in words are the browser's (Intl), not the table's.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cstring.h"

enum class PageWord : std::size_t {
    Subscribe,          // the subscribe menu: the live subscription
    WebAddress,         // the file's web address
    Download,           // the file itself
    Cancelled,          // the label of a cancelled event
    AddToCalendar,      // the details view: one event as a file for the visitor's calendar
    Close,              // the details view's close button
    Location,           // the details view's label of the location
    Category,           // ... and of the category
    Categories,         // the legend of categories
    MoreInformation,    // the event's link in the details view
    SomeEventsMissing,  // above a calendar whose server-side source was read in part
    EventsMissing,      // above a calendar whose feed could not be read
    // The line under a calendar with a time zone, "{zone}" for the zone's name as the browser
    // gives it. In other languages than English the name follows a colon, as the name the
    // browser gives is in the nominative.
    TimesIn,
};
inline constexpr std::size_t kPageWordCount = 13;

// The language of a calendar as FullCalendar takes its code: in lower case, then without its
// last "-part" while the table has no words for it ("de-AT" has German's). Empty when the
// table has none: English stands in.
std::u16string_view PageWordsLanguage(const CString& language);

// The word in language; English when the table has none for it there (*inLanguage false then,
// when given).
std::u16string_view PageWordIn(const CString& language, PageWord word, bool* inLanguage = nullptr);

// The English words of those given that a page in language shows in English, in their order;
// empty for English itself.
std::vector<std::u16string_view> WordsInEnglish(const CString& language,
                                                std::initializer_list<PageWord> words);
