// CDialogArea: the window that holds the controls a dialog template makes, the client area
// of a dialog or a property page. Its content is never smaller than the template: in a window
// smaller than that (a small screen, or a large desktop font) it scrolls, and a control that
// takes the focus scrolls into sight; in a larger one the controls of its resize map follow
// its right and bottom edges, as a resizable dialog's do (controls/resize_layout.h).
//
// Positions are the content's (unscrolled): a control's place in the template, whatever part
// of the content is in sight.
#pragma once

#include <wx/panel.h>
#include <wx/scrolwin.h>

#include <optional>
#include <vector>

#include "controls/dialog_builder.h"
#include "controls/resize_layout.h"

class CDialogArea : public wxScrolled<wxPanel> {
public:
    CDialogArea() = default;
    bool Create(wxWindow* parent);

    // Makes the template's controls (BuildDialogItems) and returns their size in pixels, the
    // content's least size.
    wxSize BuildItems(const DialogTemplate& dialog, const ControlFactories& factories);
    wxSize GetContentSize() const { return content_; }

    // Records the controls of map where they lie now; from then on every size of the area lays
    // them out. Throws std::invalid_argument for a malformed map.
    void StartLayout(const ResizeMapEntry* map);
    // Lays the recorded controls out for an area of cx x cy (the template's size at least).
    void UpdateLayout(int cx, int cy);

    // Scrolls the content so that the control (one of the area's, or inside one) is in sight.
    void ShowControl(wxWindow* control);
    // The dialog area control lies in, or null.
    static CDialogArea* Of(wxWindow* control);

    // A control's rectangle in content coordinates, and moving it there.
    std::optional<CRect> ControlRect(int id) const;
    void MoveControl(int id, const CRect& rect);

private:
    wxSize content_;
    std::vector<AfxResizeData> records_;
    bool laidOut_ = false;

    class Target;
};

// The client size to give a top-level window that wants `wanted`: no larger than the work
// area of the screen it opens on leaves, its frame counted (as the toolkit measures it so far).
wxSize ClientSizeOnScreen(wxWindow* topLevel, const wxSize& wanted);
// Once the window is shown: a frame larger than the work area (measured now that a window
// manager framed it) is made to fit, and the window moved into the area.
void KeepOnScreenWhenShown(wxWindow* topLevel);
