/*
 * Draws a control of two stacked buttons and turns a click on either into one step of its
 * position. A press stores the half in pressed_ (1 upper, -1 lower, 0 none) and captures the
 * mouse; the release clears it and calls Step. Step goes through SetPos, which keeps the position
 * in range, and sends events if it changed. OnPaint reads pressed_, so its changes are followed by
 * Refresh.
 */
#include "controls/up_down.h"

#include <wx/dcbuffer.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/spinbutt.h>

#include <algorithm>

CUpDownCtrl::CUpDownCtrl(wxWindow* parent, wxWindowID id, const wxPoint& position,
                         const wxSize& size, long style)
    : wxControl(parent, id, position, size, style | wxBORDER_NONE) {
    // wxAutoBufferedPaintDC in OnPaint requires this style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CUpDownCtrl::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CUpDownCtrl::OnLeftDown, this);
    Bind(wxEVT_LEFT_DCLICK, &CUpDownCtrl::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CUpDownCtrl::OnLeftUp, this);
    // wxWidgets requires a window that captures the mouse to handle losing it. The press is
    // dropped without a step.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
        pressed_ = 0;
        Refresh();
    });
}

wxSize CUpDownCtrl::DoGetBestSize() const { return wxSize(16, 24); }

void CUpDownCtrl::SetPos(int position) {
    // std::clamp needs the smaller bound first, and lower_ may be above upper_.
    position_ = std::clamp(position, std::min(lower_, upper_), std::max(lower_, upper_));
}

void CUpDownCtrl::SetRange(int lower, int upper) {
    lower_ = lower;
    upper_ = upper;
    SetPos(position_);
}

void CUpDownCtrl::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    wxSize size = GetClientSize();
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    wxRendererNative& renderer = wxRendererNative::Get();
    int half = size.y / 2;
    // The lower half takes the odd pixel: a height of 25 splits into 12 and 13.
    wxRect halves[2] = {wxRect(0, 0, size.x, half), wxRect(0, half, size.x, size.y - half)};
    for (int i = 0; i < 2; ++i) {
        int flags = IsEnabled() ? 0 : int{wxCONTROL_DISABLED};
        if (pressed_ == (i == 0 ? 1 : -1)) flags |= wxCONTROL_PRESSED;
        renderer.DrawPushButton(this, dc, halves[i], flags);
        // The arrow: a small triangle in the middle of its half.
        wxPoint centre(halves[i].x + halves[i].width / 2, halves[i].y + halves[i].height / 2);
        // In a half of 16 by 12, w is 4: the arrow's base spans 8 pixels and its tip lies 5 from
        // the base.
        int w = std::max(2, std::min(halves[i].width, halves[i].height) / 3);
        wxPoint arrow[3];
        if (i == 0) {
            arrow[0] = wxPoint(centre.x - w, centre.y + w / 2);
            arrow[1] = wxPoint(centre.x + w, centre.y + w / 2);
            arrow[2] = wxPoint(centre.x, centre.y - w / 2 - 1);
        } else {
            arrow[0] = wxPoint(centre.x - w, centre.y - w / 2);
            arrow[1] = wxPoint(centre.x + w, centre.y - w / 2);
            arrow[2] = wxPoint(centre.x, centre.y + w / 2 + 1);
        }
        wxColour ink = wxSystemSettings::GetColour(IsEnabled() ? wxSYS_COLOUR_BTNTEXT
                                                               : wxSYS_COLOUR_GRAYTEXT);

        dc.SetPen(wxPen(ink));
        dc.SetBrush(wxBrush(ink));
        dc.DrawPolygon(3, arrow);
    }
}

void CUpDownCtrl::OnLeftDown(wxMouseEvent& event) {
    if (!IsEnabled()) return;
    pressed_ = event.GetY() < GetClientSize().y / 2 ? 1 : -1;
    if (!HasCapture()) CaptureMouse();
    Refresh();
}

void CUpDownCtrl::OnLeftUp(wxMouseEvent& event) {
    if (HasCapture()) ReleaseMouse();
    int pressed = pressed_;
    pressed_ = 0;
    Refresh();
    // The pointer may have slid to the other half: the half first pressed decides the direction.
    // pressed_ is already 0, so event handlers run with the button up.
    if (pressed && GetClientRect().Contains(event.GetPosition())) Step(pressed);
}

void CUpDownCtrl::Step(int direction) {
    int previous = position_;
    // In a reversed range such as 100 to 0 the upper button counts down, from 40 to 39.
    SetPos(position_ + direction * (upper_ >= lower_ ? 1 : -1));
    if (position_ == previous) return;
    wxSpinEvent step(direction > 0 ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, GetId());
    step.SetEventObject(this);
    step.SetPosition(position_);
    GetEventHandler()->ProcessEvent(step);
    wxSpinEvent changed(wxEVT_SPIN, GetId());
    changed.SetEventObject(this);
    // Read again, so a position set by a handler of the first event is the one reported here.
    changed.SetPosition(position_);
    GetEventHandler()->ProcessEvent(changed);
}
