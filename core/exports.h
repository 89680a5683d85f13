// The plain exports the host looks up by name: the five of every extension, the settings
// table, and what swhost's diagnostic commands read. Defined by the library module
// (module/exports.cpp); the host compiles this header to know their types.
#pragma once

#include "core/export.h"
#include "core/settings_table.h"
#include "platform/bitmap.h"
#include "platform/cstring.h"
#include "platform/string_array.h"

class CSitewrightExtension;
class CWnd;
class CXmlDocument;

// What a host says of the settings a designer confirmed on the property sheet, before they
// are kept (EditCalendarChecked): keep them and close the sheet, take the designer back to
// the sheet (to the place named), or cancel every change.
inline constexpr int SHEET_KEEP = 0;
inline constexpr int SHEET_GO_BACK = 1;
inline constexpr int SHEET_CANCEL = 2;
// The host's check, run while the sheet stays open: calendar holds the confirmed settings,
// sheetWindow is the sheet's window (the parent of a box the host shows), askedSubjects the
// contrast pairs ("textColor on backgroundColor") whose colours the sheet has just asked
// about, which the host need not name again. For SHEET_GO_BACK it names where to: a setting
// (its member name) in *setting, or an event kept in the settings by its number from 1 in
// *eventNumber with the field at fault ("startdate", "url", ...) in *field; all empty: the
// sheet as it was.
using SheetCheck = int (*)(void* context, CSitewrightExtension* calendar, void* sheetWindow,
                           const CStringArray* askedSubjects, CString* setting, int* eventNumber,
                           CString* field);

extern "C" {
DAYLOOM_EXPORT CSitewrightExtension* CreateExtensionObject();
DAYLOOM_EXPORT void DeleteExtensionObject(CSitewrightExtension* object);
DAYLOOM_EXPORT int GetDescription(char16_t* buffer, int maximum);
DAYLOOM_EXPORT int GetToolbarText(char16_t* buffer, int maximum);
DAYLOOM_EXPORT HBITMAP GetToolbarBitmap();

// The settings table (settings_table.h): its first row, and its row count in *count. The
// rows reach the members of the objects that CreateExtensionObject made.
DAYLOOM_EXPORT const Setting* GetSettingsTable(int* count);

// The site outline the calendar read from SetSiteStructure (site/xml_document.h), owned by
// the calendar; the caller may walk it (a walk moves the elements' cursors). Null for a null
// calendar.
DAYLOOM_EXPORT CXmlDocument* GetSiteStructure(CSitewrightExtension* calendar);

// The user tables of an Access database file, as the General page lists them: 1 with the
// names appended, or 0 with the reason in *message.
DAYLOOM_EXPORT int ListTables(const char16_t* databasePath, CStringArray* names, CString* message);

// The events the calendar's page holds as it is generated, split into their nine fields
// (title, startdate, starttime, enddate, endtime, color, url, rrule, exdate) as its script
// splits them, and their four details unescaped (description, location, category, and status:
// "cancelled" or empty), thirteen texts in all, in UTF-8 and valid while visit runs: each in
// turn to visit, with its place in the source (the event's number for the events kept in the
// settings, the line's number in the file for a local CSV file, the row's number for an Access
// table), until visit returns false. How many events there are, visited or not, in *events
// unless it is null. 1 when the source was read whole; 0 when it could not be, or when the
// events are read on the web server.
DAYLOOM_EXPORT int ReadKnownEvents(CSitewrightExtension* calendar,
                                   bool (*visit)(void* context, int place,
                                                 const std::string_view* fields),
                                   void* context, int* events);

// The pairs of colours the calendar's page draws text with, compared as WCAG 2.1 does: each
// pair below 4.5:1 in turn to visit, with level 2 (below 3:1: a warning) or 1 (a note), the
// pair's subject ("textColor on backgroundColor") and what is wrong with it and which colour
// would do. The calendar's own pairs first, then its event text on each of eventColors (the
// texts the events hold), each event named in its subject by the same entry of eventNames; a
// colour that is empty, not "#RGB" or "#RRGGBB", the calendar's event colour or one named
// before is left out. Null arrays: the calendar's own pairs alone.
DAYLOOM_EXPORT void CheckContrast(CSitewrightExtension* calendar, const CStringArray* eventColors,
                                  const CStringArray* eventNames,
                                  void (*visit)(void* context, int level, const CString* subject,
                                                const CString* text),
                                  void* context);
// The level CheckContrast gives eventTextColor on each of eventColors, into levels (as many):
// 2 below 3:1, 1 below 4.5:1, 0 when it reads well or CheckContrast leaves the colour out (not
// an opaque colour, the calendar's event colour, or one rated before). Without the words and the
// colour that passes, which a report of thousands of colours prints only for a few.
DAYLOOM_EXPORT void RateEventColors(CSitewrightExtension* calendar, const CStringArray* eventColors,
                                    int* levels);
// What the calendar's local iCalendar file (source 6) gives its page, read as publishing reads
// it: 1 with the events the page draws and the repeating series among them in *events and
// *series, the calendar objects of the file in *objects and the events it holds that give the
// page nothing in *outside, a line per event, zone or series the visitor will not see as the
// file means it appended to problems, a line per property left out appended to notes, and the
// date (YYYY-MM-DD) of the last occurrence the page draws in *lastDate (empty when there is
// none); 0 with the reason in *message ("is empty", "is not an iCalendar file ..."). Null
// pointers are left alone.
struct CalendarFileCounts {
    int events = 0, series = 0, objects = 0, outside = 0;
};
DAYLOOM_EXPORT int DescribeCalendarFile(CSitewrightExtension* calendar, CalendarFileCounts* counts,
                                        CStringArray* problems, CStringArray* notes,
                                        CString* message, CString* lastDate);
// What the page makes of value for the number setting named setting (a member name) when the
// value is none of the setting's choices, in words from the rule its generator applies ("the
// week starts on Monday, as for every value but 0"), into *effect.
DAYLOOM_EXPORT void DescribeNumberEffect(const char* setting, int value, CString* effect);

// Whether the calendar's page loads its events by the month, from files beside the page (a
// calendar of many events): 1 with the number of events in *events, of month files in *files,
// of events the page holds itself in *held and the files' folder beside the page
// ("dayloom1-events/") in *folder; else 0.
DAYLOOM_EXPORT int DescribeRangeLoading(CSitewrightExtension* calendar, int* events, int* files,
                                        int* held, CString* folder);

// 1 when publishing leaves the event link url out because it would run script in the page.
DAYLOOM_EXPORT int IsScriptUrl(const char16_t* url);

// Where the property sheet shows the setting named setting (a member name), in its own words:
// 1 with its page's caption ("General") in *page and the label of its control ("Filename",
// "Events: Text") in *label; 0 for a setting that no labelled control shows. Opens the
// library's windows part, as the sheet does.
DAYLOOM_EXPORT int DescribeSettingPlace(const char* setting, CString* page, CString* label);

// The calendar's property sheet over parent, as Properties runs it, with the host's check of
// what the designer confirms (null: none). Needs a running GUI application.
DAYLOOM_EXPORT void EditCalendarChecked(CSitewrightExtension* calendar, CWnd* parent,
                                        SheetCheck check, void* context);

// The calendar's own iCalendar file as publishing names it (calendarFileName when that is a
// plain file name, else its name on the page or dayloomN, with ".ics") into *name, and into
// *asked whether calendarFileName was taken (0 when it is empty or no plain file name). 1 when
// publishing writes the file (its events are known then, and a subscribe button or
// publishCalendarFile asks for it), else 0. The host names the calendar (SetUniqueName) first.
DAYLOOM_EXPORT int GetCalendarFileName(CSitewrightExtension* calendar, CString* name, int* asked);

// The captions the page gives the subscribe button and its menu, in the order button,
// subscribe, web address, download, appended to captions. 1 when they are the words of the
// calendar's language or the designer's own; 0 when English stands in for some.
DAYLOOM_EXPORT int GetSubscribeCaptions(CSitewrightExtension* calendar, CStringArray* captions);

// What the calendar's page shows of its events' details: the categories of the events it
// holds (own events, a local CSV file, an Access table, the occurrences of a local iCalendar
// file) in the order of their names, appended to categories, with the number of events of
// each, in decimal, appended to counts; and the words of the details view, the legend and the
// cancelled label (and the line that says events could not be loaded, for a source read on the
// server or from a feed) that the page shows in English, its language having none, appended to
// english. 1 when the page carries the details' script, else 0.
DAYLOOM_EXPORT int DescribeEventDetails(CSitewrightExtension* calendar, CStringArray* categories,
                                        CStringArray* counts, CStringArray* english);

// Whether the calendar opens on the day of its sample events (a new calendar does, until it
// shows none of them); and, after an edit of one that did (openedOnSampleDay 1), clears
// initialDate when it shows none of them any more, so it opens on the visitor's today: 1 when
// it was cleared.
DAYLOOM_EXPORT int OpensOnSampleDay(CSitewrightExtension* calendar);
DAYLOOM_EXPORT int LeaveSampleDay(CSitewrightExtension* calendar, int openedOnSampleDay);

// The window of "swhost controls" with one of each of the dialogs' controls, run modally over
// parent (the host's window, or null); closed after closeAfterMs milliseconds when above 0.
// Needs a running GUI application. The dialog's result; -1 when it cannot be shown.
DAYLOOM_EXPORT int ShowControlsDemo(void* parent, int closeAfterMs);
}

// Texts the exports report.
inline constexpr const char16_t* kDisplayName = u"Dayloom";
inline constexpr const char16_t* kDescription =
    u"A lightweight yet powerful JavaScript library to create flexible, event calendars.";
inline constexpr int kToolbarBitmapId = 32748;

// The bounded copy of GetDescription and GetToolbarText.
int CopyTextToBuffer(const char16_t* text, char16_t* buffer, int maximum);
