#include "tests/support/gui_app.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "tests/support/private_display.h"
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

// Turns a toolkit assertion into a test failure with its place and condition, and lets the test go
// on.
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

// The value must be exactly "true"; SetUp then fails for want of a display where it would
// otherwise skip the test.
bool UnderCi() {
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

// The window manager this process started, ended with the process's last test.
class WindowManager {
public:
    // Starts program on the display and waits until it manages the screen; false (and a
    // test failure) when it does not.
    bool Start(const std::string& program) {
        // A connection of its own, since this runs before the toolkit has opened one.
        Display* display = XOpenDisplay(nullptr);
        if (!display) return false;
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        if (posix_spawnp(&pid_, argv[0], nullptr, nullptr, argv, environ) != 0) pid_ = 0;
        // By X convention the window manager of screen 0 owns the selection WM_S0, so an owner
        // means that one is running.
        const Atom selection = XInternAtom(display, "WM_S0", False);
        bool running = false;
        // Up to 10000 looks with a millisecond between them, so at least ten seconds before giving
        // up; without a process the loop is not entered.
        for (int i = 0; pid_ && i < 10000 && !running; ++i) {
            running = XGetSelectionOwner(display, selection) != None;
            if (!running) usleep(1000);
        }
        XCloseDisplay(display);
        if (!running) ADD_FAILURE() << "the window manager '" << program << "' did not start";
        return running;
    }

    ~WindowManager() {
        if (pid_ <= 0) return;
        // The wait after the signal reaps the process, so that no zombie is left and the display
        // is free of it when this returns.
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }

private:
    pid_t pid_ = 0;
};

// Where the tests run: DAYLOOM_WINDOW_MANAGER names a window manager for the shared display;
// DAYLOOM_TEST_DESKTOP="1440x900 openbox GDK_SCALE=2" a screen of the process's own, the
// window manager on it and the variables the toolkit reads.
struct Desktop {
    std::string screen;
    std::string windowManager;
    std::vector<std::pair<std::string, std::string>> environment;
};

Desktop TestDesktop() {
    Desktop desktop;
    if (const char* manager = std::getenv("DAYLOOM_WINDOW_MANAGER"))
        desktop.windowManager = manager;
    const char* text = std::getenv("DAYLOOM_TEST_DESKTOP");
    std::istringstream words(text ? text : "");
    words >> desktop.screen;
    if (std::string manager; words >> manager) desktop.windowManager = manager;
    for (std::string word; words >> word;)
        if (const size_t eq = word.find('='); eq != std::string::npos)
            desktop.environment.emplace_back(word.substr(0, eq), word.substr(eq + 1));
    return desktop;
}

struct Application {
    std::unique_ptr<PrivateDisplay> display;  // ends last: the clients below are on it
    TempFolder config;
    std::unique_ptr<WindowManager> windowManager;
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
        if (application.started) {
            application.active.reset();
            application.loop.reset();
            wxTheApp->OnExit();
            wxEntryCleanup();
            application.started = false;
        }
        application.windowManager.reset();
        application.display.reset();
    }
};

// Registered before main runs, so the application ends after the last test.
const testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new GuiEnvironment);

}  // namespace

bool StartGuiApplication() {
    Application& application = TheApplication();
    if (application.started) return true;
    if (!TestDisplayProblem().empty()) return false;
    const Desktop desktop = TestDesktop();
    for (const auto& [name, value] : desktop.environment) setenv(name.c_str(), value.c_str(), 1);
    setenv("XDG_CONFIG_HOME", application.config.str().c_str(), 1);
    if (!desktop.windowManager.empty()) {
        application.windowManager = std::make_unique<WindowManager>();
        if (!application.windowManager->Start(desktop.windowManager)) return false;
    }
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

std::string TestDisplayProblem() {
    Application& application = TheApplication();
    static std::string problem;
    // A desktop of another size always gets a server of its own.
    const std::string screen = TestDesktop().screen;
    if ((PrivateDisplay::Wanted() || !screen.empty()) && !application.display) {
        application.display = std::make_unique<PrivateDisplay>();
        if (!application.display->Start(screen.empty() ? "1280x1024" : screen))
            problem = application.display->error();
    }
    if (problem.empty() && !HasDisplay()) problem = "no display (run under xvfb-run)";
    return problem;
}

void GuiTest::SetUp() {
    if (const std::string problem = TestDisplayProblem(); !problem.empty()) {
        if (UnderCi()) FAIL() << problem << ", and CI=true";
        GTEST_SKIP() << problem;
    }
    ASSERT_TRUE(StartGuiApplication()) << "cannot start the GUI application";
    // What an earlier test remembered (a folder, a page, an address) is not this test's.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(TestConfigFolder(), error))
        std::filesystem::remove_all(entry.path(), error);
}

bool WindowManagerRuns() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    const bool runs = XGetSelectionOwner(display, XInternAtom(display, "WM_S0", False)) != None;
    XCloseDisplay(display);
    return runs;
}

const std::string& TestConfigFolder() {
    static const std::string folder = TheApplication().config.str();
    return folder;
}

namespace {

// Handles what is queued, until a round trip to the server brings nothing more.
void HandlePending() {
    // Each round first syncs with the server, so that events caused by earlier requests have
    // arrived before the queue is looked at. A round that handled nothing ends the work; the limit
    // of 1000 stops windows that keep producing events from holding the test forever.
    GdkDisplay* display = gdk_display_get_default();
    for (int round = 0; round < 1000; ++round) {
        if (display) gdk_display_sync(display);
        bool handled = false;
        while (gtk_events_pending()) {
            gtk_main_iteration_do(false);
            handled = true;
        }
        // Asked before Yield, which empties this queue: handling these events may send new
        // requests, so another round is due.
        if (wxTheApp->HasPendingEvents()) handled = true;
        // With true, a call made from inside another Yield returns quietly where it would
        // otherwise assert.
        wxTheApp->Yield(true);
        if (!handled) return;
    }
}

// The frame clocks of the shown windows and the frames each has drawn so far.
std::vector<std::pair<GdkFrameClock*, gint64>> FrameCounts() {
    std::vector<std::pair<GdkFrameClock*, gint64>> clocks;
    for (wxWindow* window : wxTopLevelWindows) {
        if (!window->IsShownOnScreen()) continue;
        auto* widget = static_cast<GtkWidget*>(window->GetHandle());
        GdkWindow* gdk = widget ? gtk_widget_get_window(widget) : nullptr;
        GdkFrameClock* clock = gdk ? gdk_window_get_frame_clock(gdk) : nullptr;
        if (clock) clocks.emplace_back(clock, gdk_frame_clock_get_frame_counter(clock));
    }
    return clocks;
}

}  // namespace

// Works in three stages: handle the events, have each shown window paint, then handle what the
// painting brought. The counters are read before the paint is requested, so a window at frame 7
// counts as drawn once its counter reaches 8.
void Pump() {
    HandlePending();
    // Then every shown window draws a frame, so that the screen shows what the events did.
    auto clocks = FrameCounts();
    for (auto& [clock, count] : clocks)
        gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_PAINT);
    // A window that draws no frame, for instance a covered one, delays the test by two seconds at
    // most and is no failure here.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    auto drawn = [&] {
        for (auto& [clock, count] : clocks)
            if (gdk_frame_clock_get_frame_counter(clock) <= count) return false;
        return true;
    };
    while (!drawn() && std::chrono::steady_clock::now() < end) {
        // The iteration does not block, so the deadline is still checked when no event comes; the
        // short sleep keeps the wait from using a whole processor.
        if (!g_main_context_iteration(nullptr, FALSE)) usleep(1000);
    }
    HandlePending();
}

// Returns true at once, after one Pump, when the condition already holds. The condition is called
// many times, so it should only look at things. It is not asked again after the closing Pump,
// which may still change what it saw.
bool PumpUntil(const std::function<bool()>& condition, int timeoutMs) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        // One last look, since the condition may have come true between the loop's test and the
        // deadline.
        if (std::chrono::steady_clock::now() >= end) return condition();
        HandlePending();
        if (!condition() && !g_main_context_iteration(nullptr, FALSE)) usleep(2000);
    }
    Pump();
    return true;
}

// Asks the X server and not the toolkit, whose own idea of the focus can run ahead of the
// server's. A window that is not realized yet has no X window and so no focus.
bool HasInputFocus(wxWindow* window) {
    auto* widget = static_cast<GtkWidget*>(window->GetHandle());
    GdkWindow* gdk = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!gdk) return false;
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_window_get_display(gdk));
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    // Under a window manager the focus may be on the window or on a child of it (GTK's focus
    // proxy).
    const ::Window own = GDK_WINDOW_XID(gdk);
    // Climbs from the focused window through its parents until it meets ours. No focus at all, or
    // focus that follows the pointer, skips the loop and gives false.
    for (::Window w = focus; w && w != PointerRoot; ) {
        if (w == own) return true;
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, w, &root, &parent, &children, &count)) return false;
        if (children) XFree(children);
        // The climb has reached a child of the root without meeting our window, so the focus
        // belongs to another one.
        if (parent == root) return false;
        w = parent;
    }
    return false;
}

// Show only asks for the window. The wait ends when its X window exists, is no longer withdrawn
// and is viewable, and, if focus is true, has the keyboard focus as well.
bool ShowAndWait(wxWindow* window, bool focus) {
    window->Show();
    return PumpUntil([&] {
        auto* widget = static_cast<GtkWidget*>(window->GetHandle());
        GdkWindow* gdk = widget ? gtk_widget_get_window(widget) : nullptr;
        if (!gdk || (gdk_window_get_state(gdk) & GDK_WINDOW_STATE_WITHDRAWN) ||
            !gdk_window_is_viewable(gdk))
            return false;
        return !focus || HasInputFocus(window);
    });
}

// Uses a separate connection, so the server and the window manager see another client, just as if
// a different program had opened the window. Without a display window_ is not created, and the
// other methods return early.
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
    // Mapped (by the window manager, when one runs) before it can take the focus.
    XWindowAttributes attributes{};
    // The server refuses the focus to a window that is not viewable, with an error that ends the
    // program by default; hence the wait of about two seconds before the request.
    for (int i = 0; i < 2000; ++i) {
        XGetWindowAttributes(display, window_, &attributes);
        if (attributes.map_state == IsViewable) break;
        usleep(1000);
    }
    XSetInputFocus(display, window_, RevertToParent, CurrentTime);
    XSync(display, False);
    Pump();
    return true;
}

// Red lies in the lowest byte: red 0x12, green 0x34 and blue 0x56 give 0x563412. The top byte of a
// colour is zero, so the failure value 0xFFFFFFFF cannot be mistaken for one.
unsigned ScreenPixel(int x, int y) {
    GdkPixbuf* pixels = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), x, y, 1, 1);
    if (!pixels) return 0xFFFFFFFF;
    const guchar* p = gdk_pixbuf_get_pixels(pixels);
    unsigned color = p[0] | p[1] << 8 | p[2] << 16;
    g_object_unref(pixels);
    return color;
}

namespace {

// A report list shows every column without scrolling sideways, and every header and cell in
// full: the list draws a cell's text in its column's width less 8 pixels, the native header
// its title 6 pixels in from either side, and cuts what is wider.
void ExpectColumnsInSight(wxListCtrl* list, const std::string& name) {
    if (!list->InReportView()) return;
    wxClientDC dc(list);
    dc.SetFont(list->GetFont());
    int total = 0;
    for (int column = 0; column < list->GetColumnCount(); ++column) {
        const int width = list->GetColumnWidth(column);
        total += width;
        wxListItem header;
        header.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(column, header);
        // In a column 100 pixels wide a header may take 88 pixels and a cell 92.
        EXPECT_LE(dc.GetTextExtent(header.GetText()).x, width - 12)
            << name << " cuts the header '" << header.GetText() << "'";
        // Only the widest text of the column is checked, so a column that is too narrow gives one
        // failure and not one for each row. An empty column passes with a width of 0.
        wxString widest;
        for (long row = 0; row < list->GetItemCount(); ++row) {
            const wxString text = list->GetItemText(row, column);
            if (dc.GetTextExtent(text).x > dc.GetTextExtent(widest).x) widest = text;
        }
        EXPECT_LE(dc.GetTextExtent(widest).x, width - 8)
            << name << " cuts '" << widest << "' in the column '" << header.GetText() << "'";
    }
    EXPECT_LE(total, list->GetClientSize().x) << name << " scrolls sideways to its last columns";
}

}  // namespace

void ExpectEverythingInSight(wxWindow* window) {
    if (window->IsTopLevel()) {
        const wxRect screen = wxDisplay(window).GetClientArea();
        // A window manager's frame is measured after the window maps; the window fits itself
        // to it then.
        PumpUntil([&] { return screen.Contains(window->GetScreenRect()); });
        const wxRect frame = window->GetScreenRect();
        EXPECT_TRUE(screen.Contains(frame))
            << "'" << window->GetLabel() << "' runs off the screen: " << frame.x << "," << frame.y
            << " " << frame.width << "x" << frame.height << " on " << screen.width << "x"
            << screen.height;
    }
    // A dialog's area, or the text of a box, scrolls: what it holds lies in its content, which
    // scrolling brings into sight.
    auto* scrolled = dynamic_cast<wxScrolled<wxPanel>*>(window);
    const wxRect area(wxPoint(0, 0),
                      scrolled ? scrolled->GetVirtualSize() : window->GetClientSize());
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsShown() || child->IsTopLevel()) continue;
        const std::string name = wxString(child->GetClassInfo()->GetClassName()).utf8_string() + " '" +
                                 child->GetLabel().utf8_string() + "' (id " +
                                 std::to_string(child->GetId()) + ")";
        // A book's pages are placed by the book, below its tabs.
        if (!dynamic_cast<wxBookCtrlBase*>(window)) {
            wxRect place = child->GetRect();
            if (scrolled) place.SetPosition(scrolled->CalcUnscrolledPosition(place.GetPosition()));
            EXPECT_TRUE(area.Contains(place)) << name << " lies outside its parent";
        }
        const bool text = dynamic_cast<wxStaticText*>(child) || dynamic_cast<wxButton*>(child) ||
                          dynamic_cast<wxCheckBox*>(child) || dynamic_cast<wxRadioButton*>(child);
        if (text && !child->GetLabel().empty()) {
            wxClientDC dc(child);
            dc.SetFont(child->GetFont());
            wxString label = child->GetLabel();
            label.Replace("&", "");
            const wxSize extent = dc.GetMultiLineTextExtent(label);
            EXPECT_LE(extent.x, child->GetSize().x) << name << " cuts its text";
            EXPECT_LE(extent.y, child->GetSize().y) << name << " cuts its text at the bottom";
        }
        if (auto* list = dynamic_cast<wxListCtrl*>(child)) ExpectColumnsInSight(list, name);
        ExpectEverythingInSight(child);
    }
}

std::string SaveScreenshot(wxWindow* window, const std::string& name) {
    // Pumped before the rectangle is read, since a pending move or resize would change it.
    Pump();
    return SaveScreenshot(window->GetScreenRect(), name);
}

std::string ScreenshotFolder() {
    namespace fs = std::filesystem;
    fs::path folder = fs::path(DAYLOOM_BUILD_DIR) / "screenshots";
    // The runs with and without a window manager go side by side and take the same pictures.
    if (const char* manager = std::getenv("DAYLOOM_WINDOW_MANAGER"); manager && *manager)
        folder /= "wm";
    std::error_code ignored;  // another test may make it at the same moment
    fs::create_directories(folder, ignored);
    return folder.string();
}

std::string SaveScreenshot(const wxRect& rect, const std::string& name) {
    std::string path = ScreenshotFolder() + "/" + name + ".png";
    Pump();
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

// A message box is a native GTK dialog that waits for a GTK response, so EndModal does not serve
// for it. Ids other than Yes, No and OK, such as the watchdog's wxID_ABORT, answer it as Cancel.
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

// Called by the toolkit as a dialog is about to turn modal. Returning wxID_NONE lets it open as
// usual; another value would be taken as its result without showing it. A dialog announced a
// second time while still open is neither counted nor driven again.
int ModalDriver::Enter(wxDialog* dialog) {
    if (std::find(open_.begin(), open_.end(), dialog) != open_.end()) return wxID_NONE;
    open_.push_back(dialog);
    ++entered_;
    // Queued, because the modal loop has not begun yet; the steps run inside that loop, where they
    // can end the dialog. The driver must therefore outlive the modal call.
    dialog->CallAfter([this, dialog] { steps_(dialog); });
    watchdog_.dialog = dialog;
    // One timer serves all dialogs: a nested one takes it over and gets the full 20 seconds.
    watchdog_.StartOnce(20000);
    return wxID_NONE;
}

void ModalDriver::Exit(wxDialog* dialog) {
    std::erase(open_, dialog);
    watchdog_.Stop();
    // The dialog below a nested one is watched again.
    if (!open_.empty()) {
        watchdog_.dialog = open_.back();
        // The outer dialog starts again with 20 seconds, however long it was open before the
        // nested one.
        watchdog_.StartOnce(20000);
    }
}

// Ends a dialog that the steps left open, so that the test fails with its title and does not hang.
void ModalDriver::Watchdog::Notify() {
    if (!dialog || !dialog->IsModal()) return;
    ADD_FAILURE() << "the modal dialog '" << dialog->GetTitle() << "' did not end";
    EndDialog(dialog, wxID_ABORT);
}
