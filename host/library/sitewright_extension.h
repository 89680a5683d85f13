// The calendar object as the host calls it: the virtual operations of the extension's object,
// in their binding slot order. This is the host's own declaration of the calling contract; the
// library's class (core/extension.h) must keep the same order, and swhost's commands fail when
// it does not. The host knows nothing else of the object: its settings it reaches through the
// library's settings table, and it never makes or deletes one itself (CreateExtensionObject,
// DeleteExtensionObject).
#pragma once

#include "platform/cstring.h"
#include "platform/rect.h"
#include "platform/string_array.h"

class CArchive;
class CDC;
class CWnd;

class CSitewrightExtension {
protected:
    virtual ~CSitewrightExtension() = default;  // 0

public:
    CSitewrightExtension(const CSitewrightExtension&) = delete;
    CSitewrightExtension& operator=(const CSitewrightExtension&) = delete;

    virtual int GetVersion() = 0;                                            // 1
    virtual void Draw(CDC* dc, const CRect& rect) = 0;                       // 2
    virtual void Properties(CWnd* parent) = 0;                               // 3
    virtual CString GetHtml(const char16_t* text) = 0;                       // 4
    virtual CString GetHeaderHtml() = 0;                                     // 5
    virtual int CopyFiles(const char16_t* siteFolder, const char16_t*) = 0;  // 6
    virtual void Move(const CRect& rect) = 0;                                // 7
    virtual void Serialize(CArchive& archive) = 0;                           // 8
    virtual int UseDIV() = 0;                                                // 9
    virtual void GetMinimumSize(int& width, int& height) = 0;                // 10
    virtual CString GetBeginOfBodyHTML() = 0;                                // 11
    virtual CString GetBkColor() = 0;                                        // 12
    virtual CString GetBkImage() = 0;                                        // 13
    virtual void IncludeResource(CStringArray& resources) = 0;               // 14
    virtual void SetSiteStructure(const char16_t* text) = 0;                 // 15
    virtual void SetID(int id) = 0;                                          // 16
    virtual int IncludePngFix() = 0;                                         // 17
    virtual int GetURLCount() = 0;                                           // 18
    virtual CString GetEndOfBodyHTML() = 0;                                  // 19
    virtual void SetRootFolder(const char16_t* folder) = 0;                  // 20
    virtual CString GetStartofPageHTML() = 0;                                // 21
    virtual int GetAssetCount() = 0;                                         // 22
    virtual CString GetAssetFileName(int index) = 0;                         // 23
    virtual void SetAssetFileName(int index, const char16_t* fileName) = 0;  // 24
    virtual CString GetDocumentReadyScript() = 0;                            // 25
    virtual void SetSharedFolder(const char16_t* folder) = 0;                // 26
    virtual CString GetTheme() = 0;                                          // 27
    virtual void SetPublishFolders(CStringArray& folders) = 0;               // 28
    virtual void SetStyleSheet(const char16_t* styleSheet) = 0;              // 29
    virtual void SetUniqueName(const char16_t* name) = 0;                    // 30
    virtual void SetURL(int index, const char16_t* url) = 0;                 // 31
    virtual CString GetURL(int index) = 0;                                   // 32
    virtual CString GetUniqueName() = 0;                                     // 33
    virtual CString GetCSS() = 0;                                            // 34
    virtual void IncludeFonts(CStringArray& fonts) = 0;                      // 35
    virtual int GetDisplayMode() = 0;                                        // 36
    virtual void LoadBreakpointData(int breakpoint, int) = 0;                // 37
    virtual CString GetBreakPointCSS(int, int, int, int) = 0;                // 38
};
