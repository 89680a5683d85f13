// Dialogs in front of their owner with the keyboard focus, on a desktop with a window manager
// and on a bare X display alike. A window manager places a new window by its own rules (and
// a window that maps later may cover one that mapped first); without one nobody gives a new
// window the focus at all. So a dialog, once the display has mapped it, asks to be raised and
// focused: through the window manager when one runs, with the server's current time so that
// its focus-stealing prevention lets the request through, else from the X server directly.
#pragma once

class wxDialog;
class wxWindow;

// From now on, each time the top-level window is mapped it is raised and given the focus.
// Before that, so that keys typed at once go where they lead: the window's tab order is handed
// to the toolkit, and a window whose own code placed no focus puts it in its first control in
// tab order (a notebook's tabs, for a property sheet).
void BringToFrontWhenShown(wxWindow* topLevel);

// After a dialog owned by window has closed: raises the window's top-level window and gives it
// the focus again (a window manager does so by itself; a bare display leaves the focus
// nowhere). Nothing for a null window or one that is not shown.
void GiveFocusBack(wxWindow* window);

// Shows the top-level window and handles events until the display has mapped it, at most
// for timeoutMs; false when it was not mapped by then. For an owner window that must stand
// on the screen before the dialogs it owns open over it.
bool ShowAndWaitUntilMapped(wxWindow* topLevel, int timeoutMs = 5000);

// Runs a modal dialog whose window is made only as it is shown (wx's generic message box) in
// front of its parent with the focus, then gives the parent the focus back; the dialog's answer.
int ShowModalInFront(wxDialog& dialog);
