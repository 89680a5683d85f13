// The size grip of a resizable dialog: GTK 3 draws none, so this small window in the
// dialog's bottom-right corner draws the host's three diagonal ridges and resizes its
// top-level window while the mouse drags it (never below the window's minimum size): under a
// window manager the manager does the resizing, as from the frame's corner; on a bare display
// the grip sizes the window to the pointer itself.
#pragma once

#include <wx/window.h>

class CSizeGrip : public wxWindow {
public:
    CSizeGrip(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size);

    // The grip's standard size: the width of a vertical and the height of a horizontal
    // scroll bar.
    static wxSize StandardSize();

private:
    wxPoint dragStart_;    // screen coordinates of the pointer when the drag began
    wxSize startSize_;     // the window's size then

    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    // Sizes the window to where the pointer is now.
    void Follow();
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
};
