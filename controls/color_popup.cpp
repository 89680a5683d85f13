/*
 * Builds the colour popup's window, paints it and turns mouse and key events into messages to the
 * owner. Open allocates the popup, and Create makes the canvas child, lays out the grid and takes
 * the grab, the focus and the capture. Moves and arrow keys pass through MoveHighlight, which
 * keeps hotCell_ and currentColor_ and sends the previews. Finish and Cancel report an ending and
 * lead to Close, which schedules the deletion. The flags closed_ and colorDialogOpen_ keep late
 * events from acting on a popup that has ended or is waiting for the colour dialog.
 */
#include "controls/color_popup.h"

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/colordlg.h>
#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/weakref.h>

#include "controls/color_messages.h"
#include "controls/wx_text.h"
#include "platform/system_metrics.h"
#include "platform/window_front.h"

namespace {

constexpr COLORREF kMarkedFill = RGB(0xFC, 0xF1, 0xC2);
constexpr COLORREF kMarkedFrame = RGB(0xF2, 0x95, 0x36);

wxColour Colour(COLORREF color) {
    return wxColour(GetRValue(color), GetGValue(color), GetBValue(color));
}

// Draws without a pen, because wx would otherwise outline the rectangle in whatever pen the DC
// still holds.
void Fill(wxDC& dc, const CRect& rect, COLORREF color) {
    if (rect.IsRectEmpty()) return;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(Colour(color)));
    dc.DrawRectangle(ToWx(rect));
}

// A one-pixel outline on the rectangle's outermost pixels.
void Frame(wxDC& dc, const CRect& rect, COLORREF color) {
    if (rect.IsRectEmpty()) return;
    dc.SetPen(wxPen(Colour(color)));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(ToWx(rect));
}

// The font is the one already selected into the DC; PaintPlace sets it before it calls this.
void CentredText(wxDC& dc, const CString& text, const CRect& rect) {
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(Colour(GetSysColor(COLOR_WINDOWTEXT)));
    dc.DrawLabel(ToWx(text), ToWx(rect), wxALIGN_CENTRE_HORIZONTAL | wxALIGN_CENTRE_VERTICAL);
}

// Measures with the font given rather than the window's own, so the layout matches what PaintPlace
// draws with font_.
CSize TextSize(wxWindow* window, const CString& text, const wxFont& font) {
    if (text.IsEmpty()) return {};
    int width = 0, height = 0;
    window->GetTextExtent(ToWx(text), &width, &height, nullptr, nullptr, &font);
    return {width, height};
}

}  // namespace

// Making the window can fail and a constructor cannot return that, so creation is a second step.
// Until Create succeeds the popup is freed here; afterwards it ends its own life through Close.
CColorPopup* CColorPopup::Open(wxPoint point, COLORREF initialColor, wxWindow* owner,
                               const CString& defaultBoxText, const CString& moreColorsText) {
    auto* popup = new CColorPopup(initialColor, owner, defaultBoxText, moreColorsText);
    if (!popup->Create(point)) {
        delete popup;
        return nullptr;
    }
    return popup;
}

// grid_ is declared before the text members and so is initialised first; that is why it tests the
// parameters and not defaultBoxText_ and moreColorsText_.
CColorPopup::CColorPopup(COLORREF initialColor, wxWindow* owner, const CString& defaultBoxText,
                         const CString& moreColorsText)
    : owner_(owner),
      grid_(CellSizeForPixelsPerInch(GetScreenPixelsPerInch(), GetSystemMetrics(SM_CXEDGE)),
            GetSystemMetrics(SM_CXEDGE), !defaultBoxText.IsEmpty(), !moreColorsText.IsEmpty()),
      defaultBoxText_(defaultBoxText),
      moreColorsText_(moreColorsText),
      font_(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT)),
      initialColor_(initialColor),
      currentColor_(initialColor) {}

bool CColorPopup::Create(wxPoint point) {
    if (!owner_ || !wxPopupWindow::Create(owner_, wxBORDER_NONE)) return false;
    // The size is provisional: the canvas must exist before the layout, because the texts are
    // measured through it, and it is fitted to the client area afterwards.
    canvas_ = new wxWindow(this, wxID_ANY, wxPoint(0, 0), wxSize(100, 100),
                           wxWANTS_CHARS | wxBORDER_NONE);
    // Buffered painting needs this style; it also stops the toolkit from erasing the background
    // before each paint.
    canvas_->SetBackgroundStyle(wxBG_STYLE_PAINT);
    canvas_->Bind(wxEVT_PAINT, &CColorPopup::OnPaint, this);
    canvas_->Bind(wxEVT_MOTION, &CColorPopup::OnMouseMove, this);
    canvas_->Bind(wxEVT_LEFT_UP, &CColorPopup::OnLeftUp, this);
    canvas_->Bind(wxEVT_KEY_DOWN, &CColorPopup::OnKeyDown, this);
    canvas_->Bind(wxEVT_KILL_FOCUS, &CColorPopup::OnKillFocus, this);
    // Nothing to do: the next mouse event takes the capture back.
    canvas_->Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
    // This handler is bound to the application, which outlives the popup, so the destructor has to
    // unbind it.
    wxTheApp->Bind(wxEVT_ACTIVATE_APP, &CColorPopup::OnActivateApp, this);

    grid_.LayOut({point.x, point.y}, TextSize(canvas_, defaultBoxText_, font_),
                 TextSize(canvas_, moreColorsText_, font_),
                 {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)},
                 owner_->GetSize().y);
    SetSize(ToWx(grid_.windowRect()));
    canvas_->SetSize(GetClientSize());
    initialCell_ = grid_.LocateColor(initialColor_);
    Show();
    // A modal dialog's grab would keep the keys and the clicks from the popup, which is a
    // window of its own; the popup takes the grab over while it is open.
    gtk_grab_add(static_cast<GtkWidget*>(GetHandle()));
    grabbed_ = true;
    canvas_->SetFocus();
    // With the capture, a button release outside the popup still arrives at OnLeftUp, which
    // cancels on it.
    canvas_->CaptureMouse();
    return true;
}

// Each gtk_grab_add needs exactly one gtk_grab_remove. The flag makes repeated calls harmless: the
// colour dialog, Close and the destructor all come through here.
void CColorPopup::ReleaseGrab() {
    if (!grabbed_) return;
    grabbed_ = false;
    gtk_grab_remove(static_cast<GtkWidget*>(GetHandle()));
}

// The popup can also be destroyed together with its owner, without Close having run, so capture
// and grab are given up here as well. The canvas still exists at this point, since child windows
// go in the base class destructor.
CColorPopup::~CColorPopup() {
    ReleaseCapture();
    ReleaseGrab();
    if (wxTheApp) wxTheApp->Unbind(wxEVT_ACTIVATE_APP, &CColorPopup::OnActivateApp, this);
}

// Captures only when the canvas lacks the capture, so that one ReleaseMouse is enough to undo it.
// While the colour dialog runs the mouse must stay free for it.
void CColorPopup::KeepCapture() {
    if (!closed_ && !colorDialogOpen_ && !canvas_->HasCapture()) canvas_->CaptureMouse();
}

void CColorPopup::ReleaseCapture() {
    if (canvas_ && canvas_->HasCapture()) canvas_->ReleaseMouse();
}

void CColorPopup::Send(int message, COLORREF color) {
    SendColorMessage(this, owner_, message, color, 0);
}

// Draws into an off-screen buffer that reaches the window in one copy. The outer frame comes last
// so that no place paints over it.
void CColorPopup::OnPaint(wxPaintEvent&) {
    wxBufferedPaintDC dc(canvas_);
    wxSize size = canvas_->GetClientSize();
    CRect client{0, 0, size.x, size.y};
    Fill(dc, client, GetSysColor(COLOR_WINDOW));
    if (grid_.HasDefaultBox()) PaintPlace(dc, CELL_DEFAULT);
    for (int i = 0; i < grid_.colorCount(); ++i) PaintPlace(dc, i);
    if (grid_.HasMoreColorsBox()) PaintPlace(dc, CELL_MORE_COLORS);
    Frame(dc, client, GetSysColor(COLOR_BTNSHADOW));
}

void CColorPopup::PaintPlace(wxDC& dc, int place) const {
    const int m = grid_.margin();
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF fill = IsMarked(place) ? kMarkedFill : window;
    dc.SetFont(font_);
    if (place == CELL_MORE_COLORS) {
        CRect box = grid_.moreColorsRect();
        CRect r = box;
        // The top 2 * m pixels of the box are left to the separator, so the marking and the text
        // cover only the part below it.
        r.top += 2 * m;
        Fill(dc, r, window);
        // The separator is inset by 2 * m on both sides: with a margin of 2 and a box from 0 to
        // 100 it runs from 4 to 96. A shadow row above a highlight row gives an etched line.
        int x = box.left + 2 * m, length = box.Width() - 4 * m;
        Fill(dc, {x, box.top, x + length, box.top + 1}, shadow);
        Fill(dc, {x, box.top + 1, x + length, box.top + 2}, GetSysColor(COLOR_BTNHIGHLIGHT));
        r.DeflateRect(1, 1);
        Fill(dc, r, fill);
        if (IsMarked(place)) Frame(dc, r, kMarkedFrame);
        CentredText(dc, moreColorsText_, r);
    } else if (place == CELL_DEFAULT) {
        CRect box = grid_.defaultBoxRect();
        Fill(dc, box, window);
        CRect r = box;
        r.DeflateRect(1, 1);
        Fill(dc, r, fill);
        CRect outline = r;
        outline.DeflateRect(2 * m, 2 * m);
        Frame(dc, outline, shadow);
        if (IsMarked(place)) Frame(dc, r, kMarkedFrame);
        CentredText(dc, defaultBoxText_, r);
    } else if (place >= 0 && place < grid_.colorCount()) {
        CRect cell = grid_.PlaceRect(place);
        Fill(dc, cell, fill);
        if (IsMarked(place)) Frame(dc, cell, kMarkedFrame);
        CRect swatch = cell;
        // The extra pixel leaves room for the marking frame: with a margin of 2, an 18-pixel cell
        // holds a 12-pixel swatch.
        swatch.DeflateRect(m + 1, m + 1);
        Fill(dc, swatch, namedColors[place].color);
        Frame(dc, swatch, shadow);
    }
}

// Update paints at once instead of waiting for the event loop, so hotCell_ must already have its
// new value when this is called.
void CColorPopup::RepaintPlace(int place) {
    CRect rect = grid_.PlaceRect(place);
    if (rect.IsRectEmpty()) return;
    canvas_->RefreshRect(ToWx(rect), false);
    canvas_->Update();
}

void CColorPopup::MoveHighlight(int place) {
    if (grid_.RowOf(hotCell_) != -1) {
        int old = hotCell_;
        // Cleared before the repaint, because IsMarked would otherwise still draw the old place as
        // highlighted. The initial cell keeps its marking either way.
        hotCell_ = CELL_NONE;
        RepaintPlace(old);
    }
    hotCell_ = place;
    RepaintPlace(place);
    // The more-colours box previews the initial colour but leaves currentColor_ alone. After a
    // move from a blue cell to that box currentColor_ is still blue, yet Finish never sends it
    // from there: it is replaced by the dialog's colour or by the initial one.
    COLORREF reported = currentColor_;
    if (place == CELL_MORE_COLORS) {
        reported = initialColor_;
    } else if (place == CELL_DEFAULT) {
        reported = currentColor_ = COLOR_DEFAULT;
    } else if (place >= 0 && place < grid_.colorCount()) {
        reported = currentColor_ = namedColors[place].color;
    }
    Send(COLORMSG_PREVIEW, reported);
}

void CColorPopup::OnMouseMove(wxMouseEvent& event) {
    event.Skip();
    if (closed_ || colorDialogOpen_) return;
    KeepCapture();
    CPoint point{event.GetX(), event.GetY()};
    int cell = grid_.CellContaining(point);
    // The tooltip is changed only when the pointer enters another cell, not on each motion event.
    if (cell != tooltipCell_) {
        tooltipCell_ = cell;
        if (cell == CELL_NONE)
            canvas_->UnsetToolTip();
        else
            canvas_->SetToolTip(ToWx(CString(namedColors[cell].name)));
    }
    int place = grid_.PlaceAtMouse(point);
    // Where the pointer is over no place the last highlight stays, and moving within one place
    // sends no further previews.
    if (place != CELL_NONE && place != hotCell_) MoveHighlight(place);
}

void CColorPopup::OnLeftUp(wxMouseEvent& event) {
    event.Skip();
    if (closed_ || colorDialogOpen_) return;
    // Under the capture the position can lie outside the canvas, so it is compared with the
    // popup's rectangle in screen coordinates. A release between two cells still counts as inside
    // and accepts the highlighted place.
    wxPoint screen = canvas_->ClientToScreen(event.GetPosition());
    if (grid_.windowRect().PtInRect({screen.x, screen.y}))
        Finish(Ending::Acceptance);
    else
        Cancel();
}

void CColorPopup::OnKeyDown(wxKeyEvent& event) {
    if (closed_ || colorDialogOpen_) return;
    KeepCapture();
    GridKey key;
    switch (event.GetKeyCode()) {
        case WXK_DOWN:
        case WXK_NUMPAD_DOWN:
            key = GridKey::Down;
            break;
        case WXK_UP:
        case WXK_NUMPAD_UP:
            key = GridKey::Up;
            break;
        case WXK_RIGHT:
        case WXK_NUMPAD_RIGHT:
            key = GridKey::Right;
            break;
        case WXK_LEFT:
        case WXK_NUMPAD_LEFT:
            key = GridKey::Left;
            break;
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
        case WXK_SPACE:
            Finish(Ending::Acceptance);
            return;
        case WXK_ESCAPE:
            Cancel();
            return;
        default:
            event.Skip();
            return;
    }
    MoveHighlight(grid_.KeyTarget(hotCell_, key));
    event.Skip();
}

void CColorPopup::OnKillFocus(wxFocusEvent& event) {
    event.Skip();
    ReleaseCapture();
    // GTK reports no change of the active application; the focus leaving every window of this
    // one is that change.
    CallAfter([this] {
        // Deferred, because during the event the next window may not have the focus yet. The popup
        // may have ended in between, hence the second look at closed_.
        if (!closed_ && !wxWindow::FindFocus()) Cancel();
    });
}

void CColorPopup::OnActivateApp(wxActivateEvent& event) {
    event.Skip();
    if (!event.GetActive() && !closed_) Cancel();
}

void CColorPopup::Cancel() {
    ReleaseCapture();
    currentColor_ = initialColor_;
    Send(COLORMSG_CANCELLED, initialColor_);
    // During the colour dialog this only reports: RunColorDialog is still executing on this
    // object, and Finish closes the popup once the dialog returns.
    if (!colorDialogOpen_) Close();
}

// With nothing highlighted yet, an acceptance sends the initial colour, since currentColor_ starts
// out as that. The message goes out before Close, while the popup is still shown or waiting.
void CColorPopup::Finish(Ending kind) {
    ReleaseCapture();
    if (kind == Ending::Acceptance && hotCell_ == CELL_MORE_COLORS) {
        wxWeakRef<CColorPopup> self(this);
        bool chosen = RunColorDialog();
        if (!self) return;  // the owner went away while the dialog ran
        if (!chosen) kind = Ending::Cancellation;
    }
    if (kind == Ending::Cancellation) currentColor_ = initialColor_;
    Send(kind == Ending::Acceptance ? COLORMSG_ACCEPTED : COLORMSG_CANCELLED, currentColor_);
    if (!colorDialogOpen_) Close();
}

bool CColorPopup::RunColorDialog() {
    // Set before Hide, because hiding can move the focus and lead to Cancel, which must not close
    // the popup now.
    colorDialogOpen_ = true;
    // The popup lies above every other window; out of the way of the dialog.
    ReleaseGrab();
    Hide();
    wxColourData data;
    data.SetChooseFull(true);
    data.SetColour(Colour(initialColor_));
    wxWindow* ownerWindow = wxGetTopLevelParent(owner_);
    wxColourDialog dialog(ownerWindow, &data);
    BringToFrontWhenShown(&dialog);
    wxWeakRef<CColorPopup> self(this);
    bool chosen = dialog.ShowModal() == wxID_OK;
    GiveFocusBack(ownerWindow);
    // ShowModal runs its own event loop, in which the popup can be destroyed; no member may be
    // touched before this test.
    if (!self) return false;
    colorDialogOpen_ = false;
    if (chosen) {
        wxColour colour = dialog.GetColourData().GetColour();
        currentColor_ = RGB(colour.Red(), colour.Green(), colour.Blue());
    }
    return chosen;
}

void CColorPopup::Close() {
    if (closed_) return;
    // Set before Hide, so that events caused by hiding find the popup ended and send no second
    // ending.
    closed_ = true;
    ReleaseGrab();
    Hide();
    // The deletion is deferred because Close usually runs inside an event handler of the canvas,
    // which must survive until that handler returns.
    wxTheApp->ScheduleForDestruction(this);
}
