/*
 * Answers Win32-style queries for metrics and colours by asking wxSystemSettings and translating
 * the result. Scroll bar and edge sizes pass through a fallback that scales a standard size by the
 * screen's pixels per inch, a number worked out once and shared from then on. Colours are repacked
 * from wxColour into a COLORREF.
 */
#include "platform/system_metrics.h"

#include <gtk/gtk.h>
#include <wx/dcscreen.h>
#include <wx/settings.h>

#include "platform/dialog_units.h"

namespace {

// The metric from the toolkit, or the host platform's value at 96 pixels per inch, scaled.
int MetricOr(wxSystemMetric metric, int standard) {
    // The toolkit reports -1 for a metric it lacks, and zero counts as no answer too. At 144
    // pixels per inch a standard edge of 2 becomes 2 * 144 / 96 = 3.
    int value = wxSystemSettings::GetMetric(metric);
    return value > 0 ? value : MulDiv(standard, GetScreenPixelsPerInch(), 96);
}

COLORREF FromColour(const wxColour& colour) {
    return RGB(colour.Red(), colour.Green(), colour.Blue());
}

}  // namespace

int GetScreenPixelsPerInch() {
    // Worked out on the first call and kept until the program ends, so that call must come after
    // the GUI is up, and a later change of screen or scale goes unnoticed.
    static int ppi = [] {
        int x = wxScreenDC().GetPPI().x;
        if (x <= 0) return 96;
        // The toolkit gives the screen's own pixels; windows are laid out in pixels of the
        // desktop's scale (two screen pixels each at GDK_SCALE=2).
        GdkWindow* root = gdk_get_default_root_window();
        const int scale = root ? gdk_window_get_scale_factor(root) : 1;
        // A screen of 192 pixels per inch at scale 2 gives 96, so fallback sizes are not doubled
        // twice.
        return scale > 1 ? x / scale : x;
    }();
    return ppi;
}

int GetSystemMetrics(int index) {
    switch (index) {
        // The screen's size has no standard value to stand in, so the toolkit's answer is returned
        // as it is.
        case SM_CXSCREEN:
            return wxSystemSettings::GetMetric(wxSYS_SCREEN_X);
        case SM_CYSCREEN:
            return wxSystemSettings::GetMetric(wxSYS_SCREEN_Y);
        case SM_CXVSCROLL:
            return MetricOr(wxSYS_VSCROLL_X, 17);
        case SM_CYHSCROLL:
            return MetricOr(wxSYS_HSCROLL_Y, 17);
        case SM_CYVTHUMB:
            return MetricOr(wxSYS_VTHUMB_Y, 17);
        case SM_CXHTHUMB:
            return MetricOr(wxSYS_HTHUMB_X, 17);
        case SM_CXEDGE:
            return MetricOr(wxSYS_EDGE_X, 2);
        case SM_CYEDGE:
            return MetricOr(wxSYS_EDGE_Y, 2);
        default:
            return 0;
    }
}

COLORREF GetSysColor(int index) {
    switch (index) {
        case COLOR_WINDOW:
            return FromColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
        case COLOR_WINDOWTEXT:
            return FromColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
        case COLOR_HIGHLIGHT:
            return FromColour(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
        case COLOR_HIGHLIGHTTEXT:
            return FromColour(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
        case COLOR_BTNFACE:
            return FromColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
        case COLOR_BTNSHADOW:
            return FromColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
        case COLOR_GRAYTEXT:
            return FromColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
        case COLOR_BTNTEXT:
            return FromColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
        case COLOR_BTNHIGHLIGHT:
            return FromColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT));
        default:
            return 0;
    }
}
