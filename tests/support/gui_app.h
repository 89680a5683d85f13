// The GUI application of the window tests: one per process, started by the first test
// that needs it, with wx's assertions turned into test failures (the default handler opens
// a modal box and the test would hang) and a private configuration folder, emptied before
// each test, so that no test touches the user's own settings or sees another test's.
//
// With DAYLOOM_PRIVATE_DISPLAY=1 (as ctest runs them) the process first starts an X server of
// its own (tests/support/private_display.h), so window tests run side by side.
//
// With DAYLOOM_WINDOW_MANAGER=openbox (or another window manager's program) the process starts
// that window manager on the display before the application and ends it after the last test:
// the same tests then run as on a desktop, where windows are placed, stacked and focused by
// the manager. With DAYLOOM_TEST_DESKTOP="1440x900 openbox GDK_SCALE=2" it first starts an X
// server of its own with a screen of that size (so such tests need no shared display and run
// beside others), the window manager on it, and sets the variables that follow (the toolkit's
// scale, its font scale) before the toolkit starts.
#pragma once

#include <gtest/gtest.h>
#include <wx/gdicmn.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include <functional>
#include <string>
#include <vector>

class wxWindow;

// A fixture for tests that open windows: starts the application, or skips without a
// display (fails instead under CI=true, where a missing display is a broken machine); empties
// the configuration folder.
class GuiTest : public testing::Test {
protected:
    void SetUp() override;
};

// Whether a window manager runs on the display (one holds the screen's WM_S0 selection).
bool WindowManagerRuns();

// Why the process has no display to test on (its own X server did not start, or $DISPLAY is
// unset); empty when it has one. The first call starts the private display when asked for.
std::string TestDisplayProblem();

// Starts the application once; false when there is no display or it cannot start.
bool StartGuiApplication();

// The private configuration folder ($XDG_CONFIG_HOME) of the test process.
const std::string& TestConfigFolder();

// Handles every event the display has sent until now, the replies to what was asked of it
// included (a round trip to the X server), and what those events queued in turn.
void Pump();
// Runs the event loop until condition holds or timeoutMs pass; the condition's last value.
bool PumpUntil(const std::function<bool()>& condition, int timeoutMs = 2000);

// Shows a top-level window and waits until the display has mapped it (placed by the window
// manager, when one runs) and, with focus, until it is the active window; false when it was not.
bool ShowAndWait(wxWindow* window, bool focus = false);
// Whether the top-level window holds the keyboard focus (the X server's input focus).
bool HasInputFocus(wxWindow* window);

// Another X client, with a window of its own, that takes the input focus: for the tests of
// what a window does when the user turns to another application.
class OtherApplication {
public:
    OtherApplication();
    ~OtherApplication();
    OtherApplication(const OtherApplication&) = delete;
    OtherApplication& operator=(const OtherApplication&) = delete;
    // False when the display cannot be opened.
    bool TakeFocus();

private:
    void* display_ = nullptr;
    unsigned long window_ = 0;
};

// The colour the screen shows at a point (screen coordinates), 0x00BBGGRR.
unsigned ScreenPixel(int x, int y);

// What a user must see of a shown window: a top-level window inside the screen's work area;
// every shown control inside its parent's client area (none cut off at a page's or the
// dialog's edge; in a window that scrolls, a dialog's area, inside its content), and the text of
// every label, button, check box and radio button wide and tall enough for its text, and every
// column of a report list in sight with its header and cells in full. Failures name the
// control.
void ExpectEverythingInSight(wxWindow* window);

// <build>/screenshots, or <build>/screenshots/wm under a window manager; made when missing.
std::string ScreenshotFolder();
// Saves what the screen shows of window (its frame included) as
// ScreenshotFolder()/<name>.png and returns the file's path.
std::string SaveScreenshot(wxWindow* window, const std::string& name);
// The same for a rectangle of the screen.
std::string SaveScreenshot(const wxRect& screen, const std::string& name);

// Ends a modal dialog with the answer id (wxID_YES, wxID_NO, wxID_OK, wxID_CANCEL, ...), also a
// message box, whose native GTK dialog EndModal cannot end.
void EndDialog(wxDialog* dialog, int id);

// While it lives, every modal dialog that opens runs steps once its modal loop runs (the
// steps end it, as a user would). A dialog still open 20 seconds later fails the test and is
// ended with wxID_ABORT, so a lost key press cannot hang the run. A dialog that announces
// itself twice (GTK's file dialog does) runs its steps once.
class ModalDriver : public wxModalDialogHook {
public:
    explicit ModalDriver(std::function<void(wxDialog*)> steps);
    ~ModalDriver() override;
    int entered() const { return entered_; }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    struct Watchdog : wxTimer {
        wxDialog* dialog = nullptr;
        void Notify() override;
    };
    std::function<void(wxDialog*)> steps_;
    std::vector<wxDialog*> open_;
    int entered_ = 0;
    Watchdog watchdog_;
};
