#include "host/gui/gui_session.h"

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>

namespace {

class HostApp : public wxApp {
public:
    bool OnInit() override {
        SetVendorName(kHostRegistryKey);
        SetAppName(kHostProfileName);
        return true;
    }
};

// A failed check is a fault to report, not a question to ask the user in a box.
void PrintAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                 const wxString& msg) {
    std::fprintf(stderr, "swhost: wx assertion at %s:%d in %s: %s %s\n", file.utf8_string().c_str(),
                 line, func.utf8_string().c_str(), cond.utf8_string().c_str(),
                 msg.utf8_string().c_str());
}

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

GuiSession::GuiSession() {
    if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
        error_ = "no display: this command opens a window (set DISPLAY, or run it under xvfb-run)";
        return;
    }
    wxSetAssertHandler(&PrintAssert);
    wxApp::SetInstance(new HostApp);
    static char name[] = "swhost";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    // GTK's own complaint would come as a message box or a second line; ours says it all.
    // Without a session bus GTK's settings (the file chooser's among them) would go to dconf,
    // which cannot be reached and says so on the terminal at every change: they stay in
    // memory instead, as they do for a session that has no settings service.
    if (!Set("GSETTINGS_BACKEND") && !Set("DBUS_SESSION_BUS_ADDRESS"))
        setenv("GSETTINGS_BACKEND", "memory", 1);
    wxLogNull quiet;
    if (!wxEntryStart(argc, argv)) {
        const char* display = std::getenv("DISPLAY");
        error_ = std::string("cannot open the display '") + (display ? display : "") + "'";
        return;
    }
    started_ = true;
    if (!wxTheApp->CallOnInit()) error_ = "cannot start the windowing toolkit";
}

GuiSession::~GuiSession() {
    if (!started_) return;
    wxTheApp->OnExit();
    wxEntryCleanup();
}
