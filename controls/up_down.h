// An up-down control as the host platform draws it: two small arrow buttons stacked in a
// narrow box. GTK's spin button cannot be made that small (it carries an entry field).
// A click on the upper half raises the position, on the lower half lowers it, within the
// range; each step sends wxEVT_SPIN_UP or wxEVT_SPIN_DOWN and then wxEVT_SPIN to the parent.
#pragma once

#include <wx/control.h>

class CUpDownCtrl : public wxControl {
public:
    CUpDownCtrl(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                long style = 0);

    int GetPos() const { return position_; }
    void SetPos(int position);
    void SetRange(int lower, int upper);

private:
    int position_ = 0;
    int lower_ = 0;
    int upper_ = 100;
    int pressed_ = 0;  // +1 upper half, -1 lower half, 0 none

    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void Step(int direction);
    wxSize DoGetBestSize() const override;
};
