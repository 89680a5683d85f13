/*
 * Drives windows through wxUIActionSimulator, whose events travel through the display and reach
 * the window only when the event loop runs. The input functions therefore end in Pump(), so the
 * effects are in place when the caller looks. Clicks first scroll the target into sight, then move
 * the pointer, then press.
 */
#include "tests/support/gui_input.h"

#include <wx/gdicmn.h>
#include <wx/textentry.h>
#include <wx/uiaction.h>
#include <wx/window.h>

#include "controls/dialog_area.h"
#include "tests/support/gui_app.h"

namespace {

// As a user would, the part of a dialog that holds the window is scrolled into sight first.
void BringIntoSight(wxWindow* window) {
    if (CDialogArea* area = CDialogArea::Of(window)) {
        area->ShowControl(window);
        Pump();
    }
}

}  // namespace

void ClickAt(wxWindow* window, int x, int y) {
    BringIntoSight(window);
    wxUIActionSimulator input;
    // Converted only after the scrolling, which can change where the window lies on the screen.
    input.MouseMove(window->ClientToScreen(wxPoint(x, y)));
    Pump();
    input.MouseClick();
    Pump();
}

void ClickOn(wxWindow* window) {
    const wxSize size = window->GetClientSize();
    ClickAt(window, size.x / 2, size.y / 2);
}

void DoubleClickAt(wxWindow* window, int x, int y) {
    BringIntoSight(window);
    wxUIActionSimulator input;
    input.MouseMove(window->ClientToScreen(wxPoint(x, y)));
    Pump();
    input.MouseDblClick();
    Pump();
}

void TypeInto(wxWindow* window, const std::string& text) {
    window->SetFocus();
    Pump();
    // Windows without a text entry simply receive the keys.
    if (auto* entry = dynamic_cast<wxTextEntry*>(window)) entry->SelectAll();
    wxUIActionSimulator input;
    input.Text(text.c_str());
    Pump();
}

void PressKey(int key, int modifiers) {
    wxUIActionSimulator().Char(key, modifiers);
    Pump();
}

void MovePointerAway() {
    wxUIActionSimulator().MouseMove(wxGetDisplaySize().x - 1, wxGetDisplaySize().y - 1);
    Pump();
}
