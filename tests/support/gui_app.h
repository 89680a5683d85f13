// The GUI application of the window tests: one per process, started by the first test
// that needs it, with wx's assertions turned into test failures (the default handler opens
// a modal box and the test would hang) and a private configuration folder, so that no test
// touches the user's own settings.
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
// display (fails instead under CI=true, where a missing display is a broken machine).
class GuiTest : public testing::Test {
protected:
    void SetUp() override;
};

// Starts the application once; false when there is no display or it cannot start.
bool StartGuiApplication();

// The private configuration folder ($XDG_CONFIG_HOME) of the test process.
const std::string& TestConfigFolder();

// Runs the event loop for about ms milliseconds, then until the windows have drawn.
void Pump(int ms = 50);
// Runs the event loop until condition holds or timeoutMs pass; the condition's last value.
bool PumpUntil(const std::function<bool()>& condition, int timeoutMs = 2000);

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

// Saves what the screen shows of window (its frame included) as
// <build>/screenshots/<name>.png and returns the file's path.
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
