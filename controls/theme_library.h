// CThemeLibrary: the visual-styles entry points a colour picker draws its arrow with, looked
// up when the object is made and each null when missing. The stand-in for the host's
// visual-styles library is the toolkit's native renderer: it is "themed" when it is not wx's
// generic one, and it knows the class list "COMBOBOX", whose drop-down button part it draws.
// A picker whose theme does not answer draws the classic scroll arrow instead.
//
// One theme handle stays open, for one window and class list, until another is asked for,
// CloseThemeData is called or the object ends.
#pragma once

#include <wx/dc.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include "platform/cstring.h"

using HTHEME = const void*;

inline constexpr int CP_DROPDOWNBUTTON = 1;
inline constexpr int CBXS_NORMAL = 1;
inline constexpr int CBXS_HOT = 2;
inline constexpr int CBXS_PRESSED = 3;
inline constexpr int CBXS_DISABLED = 4;

// The entry points of a visual-styles library; a null one is missing.
struct ThemeEntryPoints {
    HTHEME (*OpenThemeData)(wxWindow* window, const char16_t* classList) = nullptr;
    void (*CloseThemeData)(HTHEME theme) = nullptr;
    void (*DrawThemeBackground)(HTHEME theme, wxWindow* window, wxDC& dc, int part, int state,
                                const wxRect& rect) = nullptr;
    bool (*IsAppThemed)() = nullptr;
};

// The native renderer's entry points.
ThemeEntryPoints NativeThemeEntryPoints();

class CThemeLibrary {
public:
    CThemeLibrary() : CThemeLibrary(NativeThemeEntryPoints()) {}
    explicit CThemeLibrary(const ThemeEntryPoints& entryPoints) : entry_(entryPoints) {}
    ~CThemeLibrary() { CloseThemeData(); }
    CThemeLibrary(const CThemeLibrary&) = delete;
    CThemeLibrary& operator=(const CThemeLibrary&) = delete;

    // False when the entry point is missing.
    bool IsAppThemed() const;
    // The open handle when window and classList (compared without regard to case; empty means
    // the window's class name) are those it was opened for and the window still exists; else
    // a new handle, remembered when it opens. Null when the entry point is missing or no theme
    // answers.
    HTHEME OpenThemeData(wxWindow* window, const CString& classList);
    // Draws a part with the open handle, clipped to clip (or to rect); nothing without one.
    void DrawThemeBackground(wxDC& dc, int part, int state, const wxRect& rect,
                             const wxRect* clip = nullptr);
    void CloseThemeData();

private:
    ThemeEntryPoints entry_;
    HTHEME theme_ = nullptr;
    CString classList_;
    wxWeakRef<wxWindow> window_;
    bool windowGiven_ = false;  // a null window is a window too: the application's
};
