/*
 * Opens, keeps and draws with one theme handle through a table of function pointers, by default
 * the ones that use wxWidgets' native renderer. DrawThemeBackground does nothing until
 * OpenThemeData has succeeded. The native functions hold no resource: their handle is the address
 * of the class name constant, which NativeDraw compares as a pointer.
 */
#include "controls/theme_library.h"

#include <wx/renderer.h>

namespace {

// The one class list the native renderer answers, as a handle.
constexpr char16_t kComboBoxClass[] = u"COMBOBOX";

HTHEME NativeOpen(wxWindow*, const char16_t* classList) {
    return CString(classList).CompareNoCase(kComboBoxClass) == 0 ? kComboBoxClass : nullptr;
}

void NativeClose(HTHEME) {}

void NativeDraw(HTHEME theme, wxWindow* window, wxDC& dc, int part, int state,
                const wxRect& rect) {
    // The renderer styles the button after a window: the one drawn into, else the theme's.
    wxWindow* target = dc.GetWindow() ? dc.GetWindow() : window;
    if (theme != kComboBoxClass || part != CP_DROPDOWNBUTTON || !target) return;
    int flags = state == CBXS_PRESSED    ? int{wxCONTROL_PRESSED}
                : state == CBXS_HOT      ? int{wxCONTROL_CURRENT}
                : state == CBXS_DISABLED ? int{wxCONTROL_DISABLED}
                                         : 0;
    wxRendererNative::Get().DrawComboBoxDropButton(target, dc, rect, flags);
}

bool NativeIsThemed() { return &wxRendererNative::Get() != &wxRendererNative::GetGeneric(); }

}  // namespace

ThemeEntryPoints NativeThemeEntryPoints() {
    return {NativeOpen, NativeClose, NativeDraw, NativeIsThemed};
}

bool CThemeLibrary::IsAppThemed() const { return entry_.IsAppThemed && entry_.IsAppThemed(); }

HTHEME CThemeLibrary::OpenThemeData(wxWindow* window, const CString& classList) {
    if (!entry_.OpenThemeData) return nullptr;
    CString list = classList;
    if (list.IsEmpty() && window)
        list = CString::FromUtf8(wxString(window->GetClassInfo()->GetClassName()).utf8_string());
    bool sameWindow = windowGiven_ && window_.get() == window && (window || !window_);
    if (theme_ && sameWindow && list.CompareNoCase(classList_) == 0) return theme_;
    // The old handle goes before the new one is asked for, so a failed open leaves no theme to
    // draw with.
    CloseThemeData();
    theme_ = entry_.OpenThemeData(window, list);
    if (theme_) {
        classList_ = list;
        window_ = window;
        windowGiven_ = true;
    }
    return theme_;
}

void CThemeLibrary::DrawThemeBackground(wxDC& dc, int part, int state, const wxRect& rect,
                                        const wxRect* clip) {
    if (!entry_.DrawThemeBackground || !theme_) return;
    // The clipping lasts until clipper leaves scope, after the entry point has drawn.
    wxDCClipper clipper(dc, clip ? *clip : rect);
    entry_.DrawThemeBackground(theme_, window_.get(), dc, part, state, rect);
}

void CThemeLibrary::CloseThemeData() {
    // Clearing theme_ below makes repeated calls harmless: a handle is closed once, even when the
    // destructor calls this again.
    if (theme_ && entry_.CloseThemeData) entry_.CloseThemeData(theme_);
    theme_ = nullptr;
    classList_.Empty();
    window_ = nullptr;
    windowGiven_ = false;
}
