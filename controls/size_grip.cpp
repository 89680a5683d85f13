#include "controls/size_grip.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/dcclient.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <algorithm>

#include "platform/system_metrics.h"

namespace {

wxColour Colour(COLORREF color) {
    return wxColour(GetRValue(color), GetGValue(color), GetBValue(color));
}

// Whether a window manager (or a Wayland compositor) takes a resize that the pointer drives.
// Resized by the window itself step by step, the manager's answer to one size can arrive
// after the next was asked and leave the window at the earlier size; the manager that does
// the resizing itself follows the pointer to where it is let go.
bool ManagerResizes(GtkWidget* window) {
    GdkDisplay* display = gtk_widget_get_display(window);
    if (!GDK_IS_X11_DISPLAY(display)) return true;
    return gdk_x11_screen_supports_net_wm_hint(gtk_widget_get_screen(window),
                                               gdk_atom_intern_static_string("_NET_WM_MOVERESIZE"));
}

}  // namespace

CSizeGrip::CSizeGrip(wxWindow* parent, wxWindowID id, const wxPoint& position,
                     const wxSize& size)
    : wxWindow(parent, id, position, size, wxBORDER_NONE) {
    SetCursor(wxCursor(wxCURSOR_SIZENWSE));
    Bind(wxEVT_PAINT, &CSizeGrip::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CSizeGrip::OnLeftDown, this);
    // A press soon after the last one, where it ended, starts a drag as well.
    Bind(wxEVT_LEFT_DCLICK, &CSizeGrip::OnLeftDown, this);
    Bind(wxEVT_MOTION, &CSizeGrip::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &CSizeGrip::OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
}

wxSize CSizeGrip::StandardSize() {
    return wxSize(GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL));
}

void CSizeGrip::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    wxSize size = GetClientSize();
    dc.SetBackground(wxBrush(Colour(GetSysColor(COLOR_BTNFACE))));
    dc.Clear();
    // Three ridges, each a shadow line below a highlight line, toward the corner.
    const int w = size.x, h = size.y;
    for (int i = 0; i < 3; ++i) {
        int offset = 4 * i + 2;
        if (offset >= std::min(w, h)) break;
        dc.SetPen(wxPen(Colour(GetSysColor(COLOR_BTNHIGHLIGHT))));
        dc.DrawLine(w - offset - 1, h, w, h - offset - 1);
        dc.SetPen(wxPen(Colour(GetSysColor(COLOR_BTNSHADOW))));
        dc.DrawLine(w - offset, h, w, h - offset);
        dc.DrawLine(w - offset + 1, h, w, h - offset + 1);
    }
}

void CSizeGrip::OnLeftDown(wxMouseEvent& event) {
    wxWindow* top = wxGetTopLevelParent(this);
    if (!top) return;
    auto* widget = static_cast<GtkWidget*>(top->GetHandle());
    if (widget && GTK_IS_WINDOW(widget) && ManagerResizes(widget)) {
        const wxPoint press = ClientToScreen(event.GetPosition());
        gtk_window_begin_resize_drag(GTK_WINDOW(widget), GDK_WINDOW_EDGE_SOUTH_EAST, 1, press.x,
                                     press.y, gtk_get_current_event_time());
        return;
    }
    dragStart_ = wxGetMousePosition();
    startSize_ = top->GetSize();
    if (!HasCapture()) CaptureMouse();
}

void CSizeGrip::OnMotion(wxMouseEvent& event) {
    if (HasCapture() && event.LeftIsDown()) Follow();
}

void CSizeGrip::Follow() {
    wxWindow* top = wxGetTopLevelParent(this);
    // Where the pointer is on the screen: the event's position is relative to where the grip
    // stood when the event was made, and the grip moves with every resize, so a motion read
    // after a resize would count that resize twice.
    wxPoint now = wxGetMousePosition();
    wxSize minimum = top->GetMinSize();
    wxSize size(std::max(startSize_.x + now.x - dragStart_.x, std::max(minimum.x, 1)),
                std::max(startSize_.y + now.y - dragStart_.y, std::max(minimum.y, 1)));
    if (size != top->GetSize()) top->SetSize(size);
}

void CSizeGrip::OnLeftUp(wxMouseEvent&) {
    // Where the button is let go counts, also when no motion came before it.
    if (!HasCapture()) return;
    Follow();
    ReleaseMouse();
}
