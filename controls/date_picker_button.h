// CDatePickerButton: a small button beside a date box that opens a month calendar; the day
// chosen there is written into the box as YYYY-MM-DD, the form the box stores, so the box
// stays the one place the date lives (what is typed is kept as typed until a day is chosen).
// The calendar opens at the box's date, or at today when the box holds none. A day is
// chosen by a click or by the arrow keys; a double click, Enter, Escape or a click outside
// close the calendar.
#pragma once

#include <wx/button.h>

#include <optional>

#include "calendar/civil_date.h"
#include "platform/cstring.h"

class wxTextCtrl;

class CDatePickerButton : public wxButton {
public:
    // Makes room at the box's right end for a square button as tall as the box and puts one
    // there, next after the box in the tab order.
    static CDatePickerButton* AttachTo(wxTextCtrl* box);

    wxTextCtrl* box() const { return box_; }
    // Opens the calendar, as a click does; the calendar window while it is open, else null.
    void OpenCalendar();
    wxWindow* calendar() const;

private:
    CDatePickerButton(wxTextCtrl* box, const wxPoint& position, const wxSize& size);
    wxTextCtrl* box_;
};

// The date at the start of text: YYYY-MM-DD, alone or followed by a time ("T" or " "); only a
// day the calendar has.
std::optional<CivilDate> DateAtStart(const CString& text);
// text with its date (as DateAtStart reads it) replaced by date, or only date when text has
// none: a time after the date stays.
CString WithDate(const CString& text, const CivilDate& date);
