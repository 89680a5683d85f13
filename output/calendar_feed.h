// The iCalendar feed source (7): a calendar's events read from an address on every visit.
//
// The visitor's browser reads the feed with ical.js (published beside FullCalendar) and draws
// its events, repeats and moved or cancelled occurrences included, with their times in the
// visitor's own zone. An address on the same web server (a path, no scheme) is read by the
// browser itself; an http or https address on another server is fetched by the page's PHP,
// because a browser may not read another site's feed: only that address, with a time and a
// size limit, kept a few minutes in a cache file. A feed that cannot be had leaves the
// calendar empty with a short message above it.
#pragma once

#include <string_view>

#include "output/server_budget.h"
#include "platform/cstring.h"

class CSitewrightExtension;

enum class FeedAddress {
    Missing,     // empty
    SameServer,  // a path: read by the browser
    OtherServer, // http:// or https://: fetched by the page's PHP
    Refused,     // another scheme (file:, ftp:, webcal:, ...): never read
};

FeedAddress ClassifyFeedAddress(std::u16string_view address);

// The `events` of the header script for source 7: a function FullCalendar calls for each range.
void AppendFeedEvents(const CSitewrightExtension& calendar, CString& script);

// Where the subscribe button of a feed calendar leads: the feed's own address, or empty when
// it is refused or missing.
CString FeedSubscribeAddress(const CSitewrightExtension& calendar);
