// CColorPopup: the drop-down window a colour picker opens below itself. It shows the 140
// named colours (controls/named_colors.h) in a 14 x 10 grid, a default box above the grid
// when defaultBoxText is not empty (it yields COLOR_DEFAULT) and a "More Colors..." box below
// it when moreColorsText is not empty (it opens the platform's colour dialog).
//
// Messages to the owner (controls/color_messages.h), control id 0: PREVIEW whenever the
// highlight moves (the more-colours box previews the initial colour), then exactly one end:
// ACCEPTED with the chosen colour (Enter, Space, or a button release inside the popup), or
// CANCELLED with the initial colour (Escape, a release outside the popup, the application
// losing the focus, the colour dialog closed without OK). The popup then closes and deletes
// itself; the owner never frees it. While the colour dialog runs the popup stays alive: a
// cancellation meanwhile is reported, and the dialog's end is reported after it.
//
// The layout, hit testing and keyboard rules are ColorGrid's (controls/color_grid.h); this
// class draws and routes the toolkit's events to them. GTK gives a popup window no keys of its
// own, so a child window that fills the popup takes the focus, the mouse capture and the
// painting.
#pragma once

#include <wx/font.h>
#include <wx/popupwin.h>

#include "controls/color_grid.h"
#include "platform/cstring.h"

class CColorPopup : public wxPopupWindow {
public:
    // Opens a popup with its top-left at point (screen coordinates), moved onto the screen,
    // owned by owner (which gets the messages), and takes the mouse capture and the focus.
    // Null when the window cannot be made; then nothing is left behind.
    static CColorPopup* Open(wxPoint point, COLORREF initialColor, wxWindow* owner,
                             const CString& defaultBoxText, const CString& moreColorsText);
    ~CColorPopup() override;

    enum class Ending { Acceptance, Cancellation };

    // Moves the highlight to place (a grid cell or an existing box) and reports its colour.
    void MoveHighlight(int place);
    // Ends the popup: for an acceptance on the more-colours box the colour dialog decides.
    void Finish(Ending kind);
    // Ends the popup reporting the initial colour.
    void Cancel();

    int hotCell() const { return hotCell_; }
    int initialCell() const { return initialCell_; }
    COLORREF initialColor() const { return initialColor_; }
    COLORREF currentColor() const { return currentColor_; }
    bool colorDialogOpen() const { return colorDialogOpen_; }
    const ColorGrid& grid() const { return grid_; }
    // The child that takes the focus, the mouse and the painting.
    wxWindow* canvas() const { return canvas_; }

private:
    CColorPopup(COLORREF initialColor, wxWindow* owner, const CString& defaultBoxText,
                const CString& moreColorsText);
    bool Create(wxPoint point);

    void OnPaint(wxPaintEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnActivateApp(wxActivateEvent& event);

    void PaintPlace(wxDC& dc, int place) const;
    void RepaintPlace(int place);
    bool IsMarked(int place) const { return place == hotCell_ || place == initialCell_; }
    void KeepCapture();
    void ReleaseCapture();
    void ReleaseGrab();
    void Send(int message, COLORREF color);
    void Close();
    bool RunColorDialog();

    wxWindow* owner_;
    wxWindow* canvas_ = nullptr;
    ColorGrid grid_;
    CString defaultBoxText_;
    CString moreColorsText_;
    wxFont font_;
    COLORREF initialColor_;
    COLORREF currentColor_;
    int hotCell_ = CELL_NONE;
    int initialCell_ = CELL_NONE;
    int tooltipCell_ = CELL_NONE;
    bool colorDialogOpen_ = false;
    bool closed_ = false;
    bool grabbed_ = false;
};
