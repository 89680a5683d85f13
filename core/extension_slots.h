// The virtual operations of the calendar object, in their binding slot order: the host calls
// them through the object's virtual table, so this order is the contract and never changes.
// Both sides declare their class from this one table: the library's CSitewrightExtension
// (core/extension.h) and the host's view of the object (host/library/extension_interface.h).
//
// DAYLOOM_EXTENSION_SLOTS(SLOT) expands SLOT(number, result, name, parameters) for slots 1 to
// 38, in order; slot 0 is the virtual destructor, which each class declares itself before them.
#pragma once

#include "platform/cstring.h"
#include "platform/rect.h"
#include "platform/string_array.h"

class CArchive;
class CDC;
class CWnd;

// clang-format off
#define DAYLOOM_EXTENSION_SLOTS(SLOT)                                      \
    SLOT(1, int, GetVersion, ())                                           \
    SLOT(2, void, Draw, (CDC* dc, const CRect& rect))                      \
    SLOT(3, void, Properties, (CWnd* parent))                              \
    SLOT(4, CString, GetHtml, (const char16_t* text))                      \
    SLOT(5, CString, GetHeaderHtml, ())                                    \
    SLOT(6, int, CopyFiles, (const char16_t* siteFolder, const char16_t*)) \
    SLOT(7, void, Move, (const CRect& rect))                               \
    SLOT(8, void, Serialize, (CArchive& archive))                          \
    SLOT(9, int, UseDIV, ())                                               \
    SLOT(10, void, GetMinimumSize, (int& width, int& height))              \
    SLOT(11, CString, GetBeginOfBodyHTML, ())                              \
    SLOT(12, CString, GetBkColor, ())                                      \
    SLOT(13, CString, GetBkImage, ())                                      \
    SLOT(14, void, IncludeResource, (CStringArray& resources))             \
    SLOT(15, void, SetSiteStructure, (const char16_t* text))               \
    SLOT(16, void, SetID, (int id))                                        \
    SLOT(17, int, IncludePngFix, ())                                       \
    SLOT(18, int, GetURLCount, ())                                         \
    SLOT(19, CString, GetEndOfBodyHTML, ())                                \
    SLOT(20, void, SetRootFolder, (const char16_t* folder))                \
    SLOT(21, CString, GetStartofPageHTML, ())                              \
    SLOT(22, int, GetAssetCount, ())                                       \
    SLOT(23, CString, GetAssetFileName, (int index))                       \
    SLOT(24, void, SetAssetFileName, (int index, const char16_t* fileName))\
    SLOT(25, CString, GetDocumentReadyScript, ())                          \
    SLOT(26, void, SetSharedFolder, (const char16_t* folder))              \
    SLOT(27, CString, GetTheme, ())                                        \
    SLOT(28, void, SetPublishFolders, (CStringArray& folders))             \
    SLOT(29, void, SetStyleSheet, (const char16_t* styleSheet))            \
    SLOT(30, void, SetUniqueName, (const char16_t* name))                  \
    SLOT(31, void, SetURL, (int index, const char16_t* url))               \
    SLOT(32, CString, GetURL, (int index))                                 \
    SLOT(33, CString, GetUniqueName, ())                                   \
    SLOT(34, CString, GetCSS, ())                                          \
    SLOT(35, void, IncludeFonts, (CStringArray& fonts))                    \
    SLOT(36, int, GetDisplayMode, ())                                      \
    SLOT(37, void, LoadBreakpointData, (int breakpoint, int))              \
    SLOT(38, CString, GetBreakPointCSS, (int, int, int, int))
// clang-format on
