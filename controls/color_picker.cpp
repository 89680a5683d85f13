/*
 * Draws a button-like colour field and takes it from a click or the space key through a popup to a
 * final colour. The mouse and key handlers track pressed_ and call OpenPopup on release, which
 * sets popupOpen_ and passes this window to the popup. OnPopupMessage forwards previews and, on
 * accept or cancel, stores the colour before it tells the parent. Either flag makes OnPaint draw
 * the arrow pushed, inside the arrowRect_ that SizeToMetrics computed. DDX_PickerColor moves the
 * colour between the picker and a dialog's variable.
 */
#include "controls/color_picker.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/renderer.h>

#include <algorithm>

#include "controls/color_messages.h"
#include "controls/color_popup.h"
#include "controls/dialog_builder.h"
#include "controls/picker_geometry.h"
#include "controls/wx_text.h"
#include "platform/system_metrics.h"

namespace {

wxColour Colour(COLORREF color) {
    return wxColour(GetRValue(color), GetGValue(color), GetBValue(color));
}

void Fill(wxDC& dc, const CRect& rect, COLORREF color) {
    if (rect.IsRectEmpty()) return;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(Colour(color)));
    dc.DrawRectangle(ToWx(rect));
}

void Line(wxDC& dc, int x1, int y1, int x2, int y2, COLORREF color) {
    dc.SetPen(wxPen(Colour(color)));
    dc.DrawLine(x1, y1, x2, y2);
}

// The host's classic scroll-bar down arrow: a raised button (sunken when pushed) with a
// black triangle, grey and embossed when inactive.
void DrawClassicScrollArrow(wxDC& dc, const CRect& r, bool pushed, bool inactive) {
    if (r.IsRectEmpty()) return;
    Fill(dc, r, GetSysColor(COLOR_BTNFACE));
    // The rectangle's right and bottom lie just outside it; these are the last pixels inside.
    const int right = r.right - 1, bottom = r.bottom - 1;
    if (pushed) {
        dc.SetPen(wxPen(Colour(GetSysColor(COLOR_BTNSHADOW))));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(ToWx(r));
    } else {
        Line(dc, r.left, r.top, right, r.top, GetSysColor(COLOR_BTNFACE));
        Line(dc, r.left, r.top, r.left, bottom, GetSysColor(COLOR_BTNFACE));
        // DrawLine leaves out its end point, so the line runs to right + 1 to cover the corner
        // pixel.
        Line(dc, r.left, bottom, right + 1, bottom, RGB(0, 0, 0));
        Line(dc, right, r.top, right, bottom, RGB(0, 0, 0));
        Line(dc, r.left + 1, r.top + 1, right - 1, r.top + 1, GetSysColor(COLOR_BTNHIGHLIGHT));
        Line(dc, r.left + 1, r.top + 1, r.left + 1, bottom - 1, GetSysColor(COLOR_BTNHIGHLIGHT));
        Line(dc, r.left + 1, bottom - 1, right, bottom - 1, GetSysColor(COLOR_BTNSHADOW));
        Line(dc, right - 1, r.top + 1, right - 1, bottom - 1, GetSysColor(COLOR_BTNSHADOW));
    }
    // A 17 by 17 button gives half 4: the triangle's top edge spans cx - 4 to cx + 4 and its tip
    // lies at cy + 3.
    int half = std::max(2, std::min(r.Width(), r.Height()) / 4);
    int cx = (r.left + r.right) / 2 + (pushed ? 1 : 0);
    int cy = (r.top + r.bottom) / 2 + (pushed ? 1 : 0);
    auto triangle = [&](int dx, int dy, COLORREF color) {
        wxPoint points[3] = {{cx - half + dx, cy - half / 2 + dy},
                             {cx + half + dx, cy - half / 2 + dy},
                             {cx + dx, cy + half / 2 + 1 + dy}};
        dc.SetPen(wxPen(Colour(color)));
        dc.SetBrush(wxBrush(Colour(color)));
        dc.DrawPolygon(3, points);
    };
    if (inactive) {
        // The light copy goes first, one pixel down and right; the grey one then covers all but
        // its edge, which gives the embossed look.
        triangle(1, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
        triangle(0, 0, GetSysColor(COLOR_GRAYTEXT));
    } else {
        triangle(0, 0, RGB(0, 0, 0));
    }
}

}  // namespace

CColorPicker::CColorPicker(wxWindow* parent, wxWindowID id, const wxPoint& position,
                           const wxSize& size, long style,
                           const ThemeEntryPoints& themeEntryPoints)
    : wxControl(parent, id, position, size, (style & ~wxBORDER_MASK) | wxBORDER_NONE),
      themes_(themeEntryPoints),
      pickedColor_(GetSysColor(COLOR_BTNFACE)) {
    // OnPaint fills the whole client area, so no separate background erase is wanted, which would
    // flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CColorPicker::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CColorPicker::OnLeftDown, this);
    // The second press of a quick pair arrives as a double click instead of a button down; without
    // this binding it would be lost.
    Bind(wxEVT_LEFT_DCLICK, &CColorPicker::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CColorPicker::OnLeftUp, this);
    Bind(wxEVT_KEY_DOWN, &CColorPicker::OnKeyDown, this);
    Bind(wxEVT_KEY_UP, &CColorPicker::OnKeyUp, this);
    // Once the capture is taken away the release may never arrive here, so the press is dropped
    // and cannot open the popup later.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
        pressed_ = false;
        Refresh();
    });
    // The focus rectangle depends on HasFocus, hence the repaint; Skip lets wx do its own focus
    // handling as well.
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        Refresh();
        event.Skip();
    });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        Refresh();
        event.Skip();
    });
    Bind(EVT_COLORMSG_PREVIEW, &CColorPicker::OnPopupMessage, this);
    Bind(EVT_COLORMSG_ACCEPTED, &CColorPicker::OnPopupMessage, this);
    Bind(EVT_COLORMSG_CANCELLED, &CColorPicker::OnPopupMessage, this);
    SizeToMetrics();
}

void CColorPicker::SizeToMetrics() {
    PickerSize size = SizePicker(GetSize().x, {GetSystemMetrics(SM_CXEDGE),
                                               GetSystemMetrics(SM_CYEDGE),
                                               GetSystemMetrics(SM_CXHTHUMB),
                                               GetSystemMetrics(SM_CYVTHUMB)});
    wxPoint position = GetPosition();
    SetMinSize(wxSize(-1, -1));
    SetSize(position.x, position.y, size.width, size.height);
    arrowRect_ = size.arrowRect;
    Refresh();
}

wxSize CColorPicker::DoGetBestSize() const {
    // Passes 0 where SizeToMetrics passes the current width, so the best size does not depend on
    // how wide the control is now.
    PickerSize size = SizePicker(0, {GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE),
                                     GetSystemMetrics(SM_CXHTHUMB),
                                     GetSystemMetrics(SM_CYVTHUMB)});
    return wxSize(size.width, size.height);
}

void CColorPicker::SetDefaultBoxText(const char16_t* text) { defaultBoxText_ = CString(text); }

void CColorPicker::SetColor(COLORREF color) {
    pickedColor_ = color;
    Refresh();
    // Refresh only marks the window for painting; Update paints it now, so the new colour shows
    // before the caller goes on.
    Update();
}

void CColorPicker::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    wxSize size = GetClientSize();
    CRect item{0, 0, size.x, size.y};
    bool selected = pressed_ || popupOpen_;
    // Later steps paint over earlier ones: the frame goes over the arrow's outer edge, and the
    // focus rectangle comes last.
    Fill(dc, item, GetSysColor(COLOR_BTNFACE));
    DrawArrow(dc, selected);
    dc.SetPen(wxPen(Colour(GetSysColor(COLOR_BTNSHADOW))));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(ToWx(item));
    // A disabled picker hides its colour but keeps it in pickedColor_; COLOR_DEFAULT also shows as
    // the plain face colour.
    bool plain = !IsEnabled() || pickedColor_ == COLOR_DEFAULT;
    Fill(dc, PickerSwatchRect(item, arrowRect_.Width()),
         plain ? GetSysColor(COLOR_BTNFACE) : pickedColor_);
    if (HasFocus())
        wxRendererNative::Get().DrawFocusRect(this, dc,
                                              ToWx(PickerFocusRect(item, arrowRect_.Width())));
}

void CColorPicker::DrawArrow(wxDC& dc, bool selected) {
    wxRect arrow = ToWx(arrowRect_);
    // The theme is opened only when theming is active, and failing either test selects the classic
    // arrow. This is decided anew at each paint.
    drewThemedArrow_ = themes_.IsAppThemed() &&
                       themes_.OpenThemeData(wxTheApp ? wxTheApp->GetTopWindow() : nullptr,
                                             u"COMBOBOX");
    if (drewThemedArrow_)
        themes_.DrawThemeBackground(dc, CP_DROPDOWNBUTTON, selected ? CBXS_PRESSED : CBXS_NORMAL,
                                    arrow, &arrow);
    else
        DrawClassicScrollArrow(dc, arrowRect_, selected, !IsEnabled());
}

void CColorPicker::OnLeftDown(wxMouseEvent&) {
    if (!IsEnabled()) return;
    SetFocus();
    pressed_ = true;
    // With the capture, a release outside the control still comes here and the button cannot stay
    // drawn as pushed.
    if (!HasCapture()) CaptureMouse();
    Refresh();
}

void CColorPicker::OnLeftUp(wxMouseEvent& event) {
    if (HasCapture()) ReleaseMouse();
    // A click needs a press that began here and a release inside; this is worked out before
    // pressed_ is cleared.
    bool click = pressed_ && GetClientRect().Contains(event.GetPosition());
    pressed_ = false;
    Refresh();
    if (click) OpenPopup();
}

void CColorPicker::OnKeyDown(wxKeyEvent& event) {
    // Other keys are passed on, so that keyboard navigation keeps working.
    if (event.GetKeyCode() != WXK_SPACE || !IsEnabled()) {
        event.Skip();
        return;
    }
    // A held key repeats this event, which merely sets the flag again; opening waits for the key's
    // release, so it happens once per press.
    pressed_ = true;
    Refresh();
}

void CColorPicker::OnKeyUp(wxKeyEvent& event) {
    // Space may have been pressed while another window had the focus; its release here then opens
    // nothing.
    if (event.GetKeyCode() != WXK_SPACE || !pressed_) {
        event.Skip();
        return;
    }
    pressed_ = false;
    Refresh();
    OpenPopup();
}

void CColorPicker::OpenPopup() {
    // Set and painted before the popup opens, so the arrow already looks pushed when it appears.
    popupOpen_ = true;
    Refresh();
    Update();
    wxPoint corner = ClientToScreen(wxPoint(0, GetSize().y));
    if (!CColorPopup::Open(corner, pickedColor_, this, defaultBoxText_, moreColorsText_)) {
        // When no popup opens, the arrow is raised again and the parent hears nothing.
        popupOpen_ = false;
        Refresh();
        return;
    }
    SendToParent(COLORMSG_OPENED, pickedColor_);
}

void CColorPicker::OnPopupMessage(CColorMessageEvent& message) {
    COLORREF color = message.GetColor();
    // A preview leaves pickedColor_ alone, so the picker keeps showing its own colour while the
    // highlight moves.
    if (message.GetMessage() == COLORMSG_PREVIEW) {
        SendToParent(COLORMSG_PREVIEW, color);
        return;
    }
    // Handlers run during the sends below, so the state is settled first: a parent that reads the
    // colour while handling CLOSED already gets the final one.
    popupOpen_ = false;
    pickedColor_ = color;
    Refresh();
    Update();
    SendToParent(COLORMSG_CLOSED, color);
    SendToParent(message.GetMessage(), color);
}

void CColorPicker::SendToParent(int message, COLORREF color) {
    SendColorMessage(this, GetParent(), message, color, TemplateIdOf(GetId()));
}

void DDX_PickerColor(CDataExchange* dx, int templateId, COLORREF& value) {
    auto* picker = dynamic_cast<CColorPicker*>(dx->PrepareCtrl(templateId));
    // For a missing control or one of another class, nothing is exchanged and value stays as it
    // was.
    if (!picker) return;
    if (dx->m_bSaveAndValidate)
        value = picker->GetColor();
    else
        picker->SetColor(value);
}
