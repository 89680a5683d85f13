// The calendar on narrow screens (narrowView, narrowWidth), drawn by FullCalendar's own
// options (resources/web/js/calendar.js): a window narrower than narrowWidth opens it in
// narrowView, the windowResize handler switches between that view and the wide one as the
// window crosses the width, and on a narrow window the calendar grows to its events instead of
// scrolling inside its height.
#pragma once

class CSitewrightExtension;

// True when narrowView is one of FullCalendar's views and narrowWidth above 0; a calendar
// without writes what it always did.
bool HasNarrowView(const CSitewrightExtension& calendar);
