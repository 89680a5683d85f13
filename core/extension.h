// CSitewrightExtension: one calendar placed on a page.
//
// The host calls the virtual operations through the object's virtual table, so
// their declaration order below is the binding slot order and must never change.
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

    // ---- virtual operations, in slot order ----
    virtual ~CSitewrightExtension();                                     // 0
    virtual int GetVersion();                                            // 1
    virtual void Draw(CDC* dc, const CRect& rect);                       // 2
    virtual void Properties(CWnd* parent);                               // 3
    virtual CString GetHtml(const char16_t* text);                       // 4
    virtual CString GetHeaderHtml();                                     // 5
    virtual int CopyFiles(const char16_t* siteFolder, const char16_t*);  // 6
    virtual void Move(const CRect& rect);                                // 7
    virtual void Serialize(CArchive& archive);                           // 8
    virtual int UseDIV();                                                // 9
    virtual void GetMinimumSize(int& width, int& height);                // 10
    virtual CString GetBeginOfBodyHTML();                                // 11
    virtual CString GetBkColor();                                        // 12
    virtual CString GetBkImage();                                        // 13
    virtual void IncludeResource(CStringArray& resources);               // 14
    virtual void SetSiteStructure(const char16_t* text);                 // 15
    virtual void SetID(int id);                                          // 16
    virtual int IncludePngFix();                                         // 17
    virtual int GetURLCount();                                           // 18
    virtual CString GetEndOfBodyHTML();                                  // 19
    virtual void SetRootFolder(const char16_t* folder);                  // 20
    virtual CString GetStartofPageHTML();                                // 21
    virtual int GetAssetCount();                                         // 22
    virtual CString GetAssetFileName(int index);                         // 23
    virtual void SetAssetFileName(int index, const char16_t* fileName);  // 24
    virtual CString GetDocumentReadyScript();                            // 25
    virtual void SetSharedFolder(const char16_t* folder);                // 26
    virtual CString GetTheme();                                          // 27
    virtual void SetPublishFolders(CStringArray& folders);               // 28
    virtual void SetStyleSheet(const char16_t* styleSheet);              // 29
    virtual void SetUniqueName(const char16_t* name);                    // 30
    virtual void SetURL(int index, const char16_t* url);                 // 31
    virtual CString GetURL(int index);                                   // 32
    virtual CString GetUniqueName();                                     // 33
    virtual CString GetCSS();                                            // 34
    virtual void IncludeFonts(CStringArray& fonts);                      // 35
    virtual int GetDisplayMode();                                        // 36
    virtual void LoadBreakpointData(int breakpoint, int);                // 37
    virtual CString GetBreakPointCSS(int, int, int, int);                // 38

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
};

// Field `index` of text split at `separator`; false (and empty) when there is no such field.
DAYLOOM_EXPORT bool ExtractField(const char16_t* text, int index, char16_t separator,
                                 CString& field);
