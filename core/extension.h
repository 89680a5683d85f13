// CSitewrightExtension: one calendar placed on a page.
//
// The host calls the virtual operations through the object's virtual table, so their order
// is the binding slot order and must never change: they are declared from the one slot
// table the host declares its view of the object from too (core/extension_slots.h).
// Settings are plain members, read and written directly by the code that uses them;
// the settings table (settings_table.h) lists them once for everything that walks them.
//
// The object is made in the library module (module/), the one place that links every
// layer: the constructor, the destructor with the virtual table, and the operations whose
// work lies above core (page generation, the site outline, the property sheet) are defined
// there, each calling the layer that does the work. Core defines the rest and never calls
// up.
#pragma once

#include <memory>

#include "core/export.h"
#include "core/extension_slots.h"
#include "core/settings_table.h"
#include "platform/color.h"
#include "platform/cstring.h"
#include "platform/rect.h"
#include "platform/string_array.h"
#include "platform/string_map.h"

class CArchive;
class CDC;
class CWnd;
class CXmlDocument;

// A file name of the script files' kind: GetPublishSubFolder of it is the sub-folder into
// which the published site's scripts go.
inline constexpr const char16_t* kScriptFileName = u"x.js";

class DAYLOOM_EXPORT CSitewrightExtension {
public:
    CSitewrightExtension();
    CSitewrightExtension(const CSitewrightExtension&) = delete;
    CSitewrightExtension& operator=(const CSitewrightExtension&) = delete;

    // ---- virtual operations, in slot order (core/extension_slots.h) ----
    virtual ~CSitewrightExtension();  // 0
#define DAYLOOM_DECLARE_SLOT(number, result, name, parameters) virtual result name parameters;
    DAYLOOM_EXTENSION_SLOTS(DAYLOOM_DECLARE_SLOT)
#undef DAYLOOM_DECLARE_SLOT

    // ---- public operations outside the virtual table ----
    void SetDefaults();
    void StoreBreakpointData();
    CString PrepareImagesFolder(const char16_t* siteFolder, const char16_t* fileName);
    // The publish sub-folder that the host assigned to the kind of fileName (its extension,
    // without regard to case), or empty when none is. Every stored publish-folder record is
    // lower-cased in place on the way, as the host's own library does, so the result is in
    // lower case too.
    CString GetPublishSubFolder(const char16_t* fileName);

    // ---- settings: data source ----
    int dataSource = NoSource;
    CString localFilePath;
    CString accessTable;
    CString csvSeparator;
    CString onlineFilePath;
    CString mysqlHost;
    CString mysqlDatabase;
    CString mysqlUser;
    CString mysqlPassword;
    CString mysqlTable;
    CString mysqlFilter;
    CStringArray events;

    // ---- settings: calendar options ----
    CString buttonTextToday;
    CString buttonTextMonth;
    CString buttonTextWeek;
    CString buttonTextDay;
    CString buttonTextList;
    CString buttonTextSubscribe;  // stored where the record kept a reserved text
    int weekStart = 0;
    CString language;
    CString views;
    CString navigation;
    CString initialDate;
    CString extraOptions;
    CString subscribeMenuText;
    CString narrowView;
    int narrowWidth = 0;

    // ---- settings: what the visitor learns about an event ----
    int eventDetails = 0;     // nonzero: a click on an event with details opens them
    int categoryLegend = 0;   // LegendPlace (core/settings_table.h)
    int cancelledEvents = 0;  // CancelledShow (core/settings_table.h)
    CString categoryColors;   // NAME=COLOUR|NAME=COLOUR: a colour per category

    // ---- settings: the calendar as a file ----
    CString calendarFileName;
    int publishCalendarFile = 0;

    // ---- settings: the calendar's time zone ----
    CString timeZone;      // IANA name of the zone the calendar's times are in; empty: floating
    int timesShownIn = 0;  // TimesShownIn: the calendar's zone or the visitor's

    // ---- settings: style ----
    CString fontFamily;
    int fontSize = 0;
    unsigned backgroundColor = 0;
    unsigned borderColor = 0;
    unsigned textColor = 0;
    int fullWidth = 0;
    int naturalHeight = 0;
    unsigned titleColor = 0;
    int titleFontSize = 0;
    int titleFontStyle = 0;
    unsigned eventBackgroundColor = 0;
    unsigned eventTextColor = 0;
    unsigned todayBackgroundColor = 0;
    unsigned buttonBackgroundColor = 0;
    unsigned buttonHoverColor = 0;
    unsigned buttonTextColor = 0;
    int roundedButtons = 0;
    int clipOverflow = 0;

    // ---- reserved: stored and restored, otherwise unused ----
    unsigned reservedColor1 = 0;
    int reservedInt1 = 0;
    int reservedInt2 = 0;
    unsigned reservedColor2 = 0;
    unsigned reservedColor3 = 0;
    unsigned reservedColor4 = 0;

    // ---- state given by the host or kept for it ----
    int objectId = 0;
    // The site outline given by SetSiteStructure (site/xml_document.h); made with the object.
    std::unique_ptr<CXmlDocument> siteStructure;
    CStringArray publishFolders;
    int currentBreakpoint = -1;
    CMapStringToString breakpointData;
    // The calendar's name on its page, given by SetUniqueName: its iCalendar file is NAME.ics.
    CString uniqueName;
    // The folder of the project the calendar belongs to, given by SetRootFolder: Browse opens
    // there while no file is typed.
    CString rootFolder;
    // What the page's generator made of the events last (output/local_sources.h), kept while
    // they stay the same, so that the report, the page and its files read them once.
    mutable std::shared_ptr<const void> eventsRead;
    // For a calendar whose events are read on the web server: the way from its answer file's
    // folder back to its page's folder ("..", "../.."), as its page's fragments found it last;
    // empty while the page reads every event itself (output/server_events.h).
    CString serverAnswerBack;
};

// Field `index` of text split at `separator`; false (and empty) when there is no such field.
DAYLOOM_EXPORT bool ExtractField(const char16_t* text, int index, char16_t separator,
                                 CString& field);
