/*
 * The box's text is the only state shared with the calendar: opening it reads a date off the front
 * of that text, and each newly selected day is put back into it. The popup is a child of the
 * button and destroys itself when dismissed, so no pointer to it is stored; a search of the
 * button's children tells whether one is open. DateAtStart decides both the day the calendar
 * starts on and whether WithDate replaces ten characters or the whole text.
 */
#include "controls/date_picker_button.h"

#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/popupwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace {

// ASCII digits only, which Number relies on when it subtracts u'0'. An empty text passes, so the
// caller has to check the length first.
bool IsDigits(const std::u16string_view text) {
    for (char16_t c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// Has no overflow check: callers pass at most four characters that IsDigits has accepted.
int Number(std::u16string_view digits) {
    int value = 0;
    for (char16_t c : digits) value = value * 10 + (c - u'0');
    return value;
}

CString Iso(const CivilDate& date) { return CString::FromUtf8(FormatIsoDate(date)); }

// The month calendar under the button; it writes each day chosen into the box.
class CalendarPopup : public wxPopupTransientWindow {
public:
    CalendarPopup(CDatePickerButton* button, const wxDateTime& start)
        : wxPopupTransientWindow(button, wxBORDER_SIMPLE), button_(button) {
        // wx's own calendar: its arrow keys move the chosen day (GTK's move a focus that starts
        // in the grid's corner) and Enter accepts it.
        calendar_ = new wxGenericCalendarCtrl(this, wxID_ANY, start);
        // Set before SetSizerAndFit, which sizes the popup from the calendar's best size in this
        // font.
        calendar_->SetFont(button->box()->GetFont());
        SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(calendar_, 0, wxALL, 2);
        SetSizerAndFit(sizer);
        calendar_->Bind(wxEVT_CALENDAR_SEL_CHANGED, [this](wxCalendarEvent&) { Write(); });
        calendar_->Bind(wxEVT_CALENDAR_DOUBLECLICKED, [this](wxCalendarEvent&) { Finish(); });
        // The hook sees keys before the calendar does; Skip hands it the rest, the arrow keys
        // among them. Escape ends the same way as Enter, so the marked day is written then too.
        calendar_->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
            if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER ||
                event.GetKeyCode() == WXK_ESCAPE)
                Finish();
            else
                event.Skip();
        });
    }

    wxGenericCalendarCtrl* calendar() const { return calendar_; }

    void Open() {
        // Below the box, or above it where the screen ends (wx keeps it on the screen).
        const wxRect box = button_->box()->GetScreenRect();
        // wx offsets the popup by this size: the height puts it under the box, and the width of 0
        // keeps their left edges in line.
        Position(box.GetTopLeft(), wxSize(0, box.height));
        Popup(calendar_);
    }

protected:
    void OnDismiss() override {
        button_->box()->SetFocus();
        Destroy();
    }

private:
    // Reads the box afresh for each day, so a time after the date survives any number of changes.
    void Write() {
        const wxDateTime day = calendar_->GetDate();
        if (!day.IsValid()) return;
        wxTextCtrl* box = button_->box();
        const CString text = CString::FromUtf8(box->GetValue().utf8_string());
        // wxDateTime counts months from 0 and CivilDate from 1: March comes as 2 and is stored as
        // 3.
        const CivilDate date{day.GetYear(), day.GetMonth() + 1, day.GetDay()};
        box->SetValue(wxString::FromUTF8(WithDate(text, date).ToUtf8()));
    }
    // Dismiss only hides the popup and does not call OnDismiss, so the focus and the destruction
    // are asked for here. wx calls OnDismiss itself for a click outside, where nothing more is
    // written.
    void Finish() {
        Write();
        Dismiss();
        OnDismiss();
    }

    CDatePickerButton* button_;
    wxGenericCalendarCtrl* calendar_;
};

CalendarPopup* OpenPopupOf(const wxWindow* button) {
    for (wxWindow* child : button->GetChildren())
        if (auto* popup = dynamic_cast<CalendarPopup*>(child); popup && !popup->IsBeingDeleted())
            return popup;
    return nullptr;
}

}  // namespace

std::optional<CivilDate> DateAtStart(const CString& text) {
    const std::u16string_view view = text.view();
    // The length test comes first because the indexes after it need ten characters.
    if (view.size() < 10 || view[4] != u'-' || view[7] != u'-') return std::nullopt;
    // An eleventh character has to separate: "2024-03-05T10:00" is read as 2024, 3, 5, while
    // "2024-03-051" holds no date.
    if (view.size() > 10 && view[10] != u'T' && view[10] != u' ') return std::nullopt;
    if (!IsDigits(view.substr(0, 4)) || !IsDigits(view.substr(5, 2)) || !IsDigits(view.substr(8, 2)))
        return std::nullopt;
    CivilDate date{Number(view.substr(0, 4)), Number(view.substr(5, 2)), Number(view.substr(8, 2))};
    if (date.year < 1 || !IsRealDate(date)) return std::nullopt;
    return date;
}

// With 2025-01-02, "2024-03-05T10:00" becomes "2025-01-02T10:00", but "soon" is dropped whole and
// becomes "2025-01-02".
CString WithDate(const CString& text, const CivilDate& date) {
    if (!DateAtStart(text)) return Iso(date);
    return Iso(date) + CString(std::u16string(text.view().substr(10)).c_str());
}

CDatePickerButton::CDatePickerButton(wxTextCtrl* box, const wxPoint& position, const wxSize& size)
    : wxButton(box->GetParent(), wxID_ANY, wxString::FromUTF8("\xE2\x96\xBE"), position, size,
               wxBU_EXACTFIT),
      box_(box) {
    SetToolTip("Choose the date in a calendar");
    SetFont(box->GetFont());
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OpenCalendar(); });
}

// A box at x 10, 100 wide and 20 high, shrinks to 78 and ends at 87; the button takes 90 to 109,
// leaving a gap of two pixels. The rectangle is read before the box shrinks, as both places are
// worked out from it.
CDatePickerButton* CDatePickerButton::AttachTo(wxTextCtrl* box) {
    const wxRect r = box->GetRect();
    const int side = r.height;
    box->SetSize(r.width - side - 2, r.height);
    auto* button = new CDatePickerButton(box, wxPoint(r.GetRight() + 1 - side, r.y), wxSize(side, side));
    button->MoveAfterInTabOrder(box);
    button->Show(box->IsShown());
    // At the box's right end wherever a resizing dialog moves the box.
    auto follow = [box, button](wxEvent& event) {
        event.Skip();
        const wxRect at = box->GetRect();
        // GetRight is the last pixel inside the box, so adding 3 keeps the same gap: 87 gives 90.
        button->SetSize(at.GetRight() + 3, at.y, at.height, at.height);
    };
    box->Bind(wxEVT_MOVE, follow);
    box->Bind(wxEVT_SIZE, follow);
    return button;
}

void CDatePickerButton::OpenCalendar() {
    if (OpenPopupOf(this)) return;
    wxDateTime start = wxDateTime::Today();
    const CString text = CString::FromUtf8(box_->GetValue().utf8_string());
    if (std::optional<CivilDate> date = DateAtStart(text))
        start = wxDateTime(static_cast<wxDateTime::wxDateTime_t>(date->day),
                           static_cast<wxDateTime::Month>(date->month - 1), date->year);
    auto* popup = new CalendarPopup(this, start);
    popup->Open();
    popup->calendar()->SetFocus();
}

wxWindow* CDatePickerButton::calendar() const {
    CalendarPopup* popup = OpenPopupOf(this);
    return popup ? popup->calendar() : nullptr;
}
