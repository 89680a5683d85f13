#include "tests/support/gui_app.h"

#include <X11/Xlib.h>
#include <gtk/gtk.h>
#include <stdlib.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "tests/support/temp_folder.h"

namespace {

class TestApp : public wxApp {
public:
    bool OnInit() override {
        SetVendorName("DayloomTests");
        SetAppName("gui_tests");
        return true;
    }
};

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
    ADD_FAILURE() << "wx assertion at " << file << ":" << line << " in " << func << ": " << cond
                  << " " << msg;
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

bool UnderCi() {
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

struct Application {
    TempFolder config;
    std::unique_ptr<wxGUIEventLoop> loop;
    std::unique_ptr<wxEventLoopActivator> active;
    bool started = false;
};

Application& TheApplication() {
    static Application application;
    return application;
}

class GuiEnvironment : public testing::Environment {
public:
    void TearDown() override {
        Application& application = TheApplication();
        if (!application.started) return;
        application.active.reset();
        application.loop.reset();
        wxTheApp->OnExit();
        wxEntryCleanup();
        application.started = false;
    }
};

// Registered before main runs, so the application ends after the last test.
const testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new GuiEnvironment);

}  // namespace

bool StartGuiApplication() {
    Application& application = TheApplication();
    if (application.started) return true;
    if (!HasDisplay()) return false;
    setenv("XDG_CONFIG_HOME", application.config.str().c_str(), 1);
    // GTK's settings stay in memory: no desktop settings service runs under Xvfb.
    setenv("GSETTINGS_BACKEND", "memory", 1);
    wxSetAssertHandler(&FailOnAssert);
    wxApp::SetInstance(new TestApp);
    static char name[] = "gui_tests";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    if (!wxEntryStart(argc, argv)) return false;
    if (!wxTheApp->CallOnInit()) return false;
    // Pending events (CallAfter among them) are handled by an active loop.
    application.loop = std::make_unique<wxGUIEventLoop>();
    application.active = std::make_unique<wxEventLoopActivator>(application.loop.get());
    application.started = true;
    return true;
}

void GuiTest::SetUp() {
    if (!HasDisplay()) {
        if (UnderCi()) FAIL() << "no display: window tests need one (run under xvfb-run)";
        GTEST_SKIP() << "no display (run under xvfb-run)";
    }
    ASSERT_TRUE(StartGuiApplication()) << "cannot start the GUI application";
}

const std::string& TestConfigFolder() {
    static const std::string folder = TheApplication().config.str();
    return folder;
}

void Pump(int ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    do {
        wxTheApp->Yield(true);
        while (gtk_events_pending()) gtk_main_iteration_do(false);
        usleep(5000);
    } while (std::chrono::steady_clock::now() < end);
    if (GdkDisplay* display = gdk_display_get_default()) gdk_display_sync(display);
    wxTheApp->Yield(true);
}

bool PumpUntil(const std::function<bool()>& condition, int timeoutMs) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end) return condition();
        Pump(10);
    }
    return true;
}

OtherApplication::OtherApplication() {
    Display* display = XOpenDisplay(nullptr);
    display_ = display;
    if (!display) return;
    window_ = XCreateSimpleWindow(display, DefaultRootWindow(display), 600, 600, 50, 50, 0, 0, 0);
    XMapWindow(display, window_);
    XSync(display, False);
}

OtherApplication::~OtherApplication() {
    auto* display = static_cast<Display*>(display_);
    if (!display) return;
    XDestroyWindow(display, window_);
    XCloseDisplay(display);
}

bool OtherApplication::TakeFocus() {
    auto* display = static_cast<Display*>(display_);
    if (!display) return false;
    usleep(50000);  // mapped before it takes the focus
    XSetInputFocus(display, window_, RevertToParent, CurrentTime);
    XSync(display, False);
    return true;
}

unsigned ScreenPixel(int x, int y) {
    GdkPixbuf* pixels = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), x, y, 1, 1);
    if (!pixels) return 0xFFFFFFFF;
    const guchar* p = gdk_pixbuf_get_pixels(pixels);
    unsigned color = p[0] | p[1] << 8 | p[2] << 16;
    g_object_unref(pixels);
    return color;
}

std::string SaveScreenshot(wxWindow* window, const std::string& name) {
    Pump(100);
    return SaveScreenshot(window->GetScreenRect(), name);
}

std::string SaveScreenshot(const wxRect& rect, const std::string& name) {
    namespace fs = std::filesystem;
    fs::path folder = fs::path(DAYLOOM_BUILD_DIR) / "screenshots";
    fs::create_directories(folder);
    std::string path = (folder / (name + ".png")).string();
    Pump(50);
    GdkPixbuf* pixels = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), rect.x, rect.y,
                                                   rect.width, rect.height);
    if (!pixels) {
        ADD_FAILURE() << "cannot capture the screen for " << name;
        return path;
    }
    GError* error = nullptr;
    if (!gdk_pixbuf_save(pixels, path.c_str(), "png", &error, nullptr)) {
        ADD_FAILURE() << "cannot save " << path << ": " << (error ? error->message : "");
        if (error) g_error_free(error);
    }
    g_object_unref(pixels);
    return path;
}

void EndDialog(wxDialog* dialog, int id) {
    if (!dynamic_cast<wxMessageDialog*>(dialog)) return dialog->EndModal(id);
    const int response = id == wxID_YES  ? GTK_RESPONSE_YES
                         : id == wxID_NO ? GTK_RESPONSE_NO
                         : id == wxID_OK ? GTK_RESPONSE_OK
                                         : GTK_RESPONSE_CANCEL;
    gtk_dialog_response(GTK_DIALOG(dialog->GetHandle()), response);
}

ModalDriver::ModalDriver(std::function<void(wxDialog*)> steps) : steps_(std::move(steps)) {
    Register();
}

ModalDriver::~ModalDriver() {
    watchdog_.Stop();
    Unregister();
}

int ModalDriver::Enter(wxDialog* dialog) {
    if (std::find(open_.begin(), open_.end(), dialog) != open_.end()) return wxID_NONE;
    open_.push_back(dialog);
    ++entered_;
    dialog->CallAfter([this, dialog] { steps_(dialog); });
    watchdog_.dialog = dialog;
    watchdog_.StartOnce(20000);
    return wxID_NONE;
}

void ModalDriver::Exit(wxDialog* dialog) {
    std::erase(open_, dialog);
    watchdog_.Stop();
    // The dialog below a nested one is watched again.
    if (!open_.empty()) {
        watchdog_.dialog = open_.back();
        watchdog_.StartOnce(20000);
    }
}

void ModalDriver::Watchdog::Notify() {
    if (!dialog || !dialog->IsModal()) return;
    ADD_FAILURE() << "the modal dialog '" << dialog->GetTitle() << "' did not end";
    EndDialog(dialog, wxID_ABORT);
}
