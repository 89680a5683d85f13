#include "platform/window_front.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <chrono>

namespace {

GtkWidget* WidgetOf(wxWindow* window) {
    return window ? static_cast<GtkWidget*>(window->GetHandle()) : nullptr;
}

// Whether a top-level window made after this one is shown: a box that a dialog opened while
// the dialog was still on its way to the screen, say. That one keeps the focus.
bool CoveredByNewer(GtkWidget* widget) {
    // Relies on wxTopLevelWindows being in order of creation: only windows listed behind this one
    // count as newer.
    bool after = false;
    for (wxWindow* window : wxTopLevelWindows) {
        if (after && window->IsShown()) return true;
        if (window->GetHandle() == widget) after = true;
    }
    return false;
}

// wx hands its tab order (and the labels' keys) to GTK only when the program is next idle; a
// key typed into a window that has just appeared, before that, moves the focus by GTK's own
// order of positions, in which a control shown a moment ago comes first.
struct TabOrder : wxWindow {
    static constexpr auto kRealize = &TabOrder::RealizeTabOrder;
};

void RealizeTabOrders(wxWindow* window) {
    if (window->m_dirtyTabOrder) {
        window->m_dirtyTabOrder = false;
        (window->*TabOrder::kRealize)();
    }
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel()) RealizeTabOrders(child);
}

// The first control that the keyboard reaches in window, in tab order: a control itself or,
// inside a window that holds controls (a panel, a page), the first of those. A notebook is
// reached at its tabs.
wxWindow* FirstKeyboardControl(wxWindow* window) {
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown() || !child->IsEnabled()) continue;
        if (child->AcceptsFocusFromKeyboard()) return child;
        if (wxWindow* inner = FirstKeyboardControl(child)) return inner;
    }
    return nullptr;
}

// Before the first key: the tab order as wx means it, and the focus in a control. A window
// that placed its focus itself keeps it; else its first control takes it now, not only once
// wx has seen the window activated.
void PlaceKeyboardFocus(wxWindow* topLevel, GtkWidget* widget) {
    RealizeTabOrders(topLevel);
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(widget));
    if (focus && focus != topLevel->m_wxwindow) return;
    if (wxWindow* first = FirstKeyboardControl(topLevel)) first->SetFocus();
}

// topLevel: the window whose focus to place before it takes keys; null to leave it as it is.
gboolean Present(GtkWidget* widget, GdkEvent*, gpointer topLevel) {
    if (topLevel) PlaceKeyboardFocus(static_cast<wxWindow*>(topLevel), widget);
    if (CoveredByNewer(widget)) return FALSE;
    GdkWindow* window = gtk_widget_get_window(widget);
    guint32 time = GDK_CURRENT_TIME;
#ifdef GDK_WINDOWING_X11
    if (window && GDK_IS_X11_WINDOW(window)) time = gdk_x11_get_server_time(window);
#endif
    gtk_window_present_with_time(GTK_WINDOW(widget), time);
    return FALSE;
}

bool Mapped(GtkWidget* widget) {
    GdkWindow* window = gtk_widget_get_window(widget);
    return window && !(gdk_window_get_state(window) & GDK_WINDOW_STATE_WITHDRAWN) &&
           gdk_window_is_viewable(window);
}

}  // namespace

void GiveFocusBack(wxWindow* window) {
    wxWindow* topLevel = window ? wxGetTopLevelParent(window) : nullptr;
    GtkWidget* widget = WidgetOf(topLevel);
    if (!widget || !GTK_IS_WINDOW(widget) || !topLevel->IsShown() || !Mapped(widget)) return;
    Present(widget, nullptr, nullptr);
}

void BringToFrontWhenShown(wxWindow* topLevel) {
    GtkWidget* widget = WidgetOf(topLevel);
    if (!widget || !GTK_IS_WINDOW(widget)) return;
    g_signal_connect(widget, "map-event", G_CALLBACK(Present), topLevel);
}

bool ShowAndWaitUntilMapped(wxWindow* topLevel, int timeoutMs) {
    GtkWidget* widget = WidgetOf(topLevel);
    // Unlike the other functions here, this one needs a topLevel that is not null.
    topLevel->Show();
    if (!widget) return false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!Mapped(widget)) {
        if (std::chrono::steady_clock::now() >= end) return false;
        // The iteration does not block, so the deadline is checked even when no event comes; the
        // short sleep keeps an idle wait from spinning.
        if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
    }
    if (wxTheApp) wxTheApp->ProcessPendingEvents();
    return true;
}

int ShowModalInFront(wxDialog& dialog) {
    // The handler is connected from the show event because before ShowModal there may be no GTK
    // widget to connect it to.
    dialog.Bind(wxEVT_SHOW, [&dialog](wxShowEvent& event) {
        if (event.IsShown()) BringToFrontWhenShown(&dialog);
        event.Skip();
    });
    const int answer = dialog.ShowModal();
    GiveFocusBack(dialog.GetParent());
    return answer;
}
