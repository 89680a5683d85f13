/*
 * Shows one page with a calendar's placeholder in a wxWidgets window. OpenPageEditor builds the
 * frame, puts a PageView in it and returns once the frame is on the screen. On each paint PageView
 * asks the calendar for its minimum size, has it draw into an image and copies that image into the
 * window.
 */
#include "host/page_editor.h"

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>

#include <algorithm>

#include "host/sitewright_extension.h"
#include "platform/device_context.h"
#include "platform/window_front.h"

namespace {

constexpr int kMargin = 24;

class PageView : public wxPanel {
public:
    PageView(wxWindow* parent, CSitewrightExtension& calendar)
        : wxPanel(parent), calendar_(calendar) {
        SetBackgroundColour(*wxWHITE);
        Bind(wxEVT_PAINT, &PageView::OnPaint, this);
        // The drawing scales with the client area, so a resize repaints the whole panel, not just
        // the strip it uncovers.
        Bind(wxEVT_SIZE, [this](wxSizeEvent&) { Refresh(); });
    }

private:
    void OnPaint(wxPaintEvent&) {
        wxPaintDC paint(this);
        int minWidth = 0, minHeight = 0;
        calendar_.GetMinimumSize(minWidth, minHeight);
        const wxSize client = GetClientSize();
        // A client area 700 wide gives 700 - 48 = 652; the calendar's minimum wins when the window
        // is smaller, and the drawing then runs past the edge.
        const int width = std::max(minWidth, client.x - 2 * kMargin);
        const int height = std::max(minHeight, client.y - 2 * kMargin);
        if (width <= 0 || height <= 0) return;
        wxImage image(width, height);
        image.SetRGB(wxRect(0, 0, width, height), 255, 255, 255);
        {
            // The inner block ends dc's life before the image is turned into a bitmap.
            CDC dc(image);
            calendar_.Draw(&dc, CRect{0, 0, width, height});
        }
        paint.DrawBitmap(wxBitmap(image), kMargin, kMargin);
    }

    CSitewrightExtension& calendar_;
};

}  // namespace

wxFrame* OpenPageEditor(CSitewrightExtension& calendar, const std::string& title) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8(title), wxDefaultPosition,
                              wxSize(720, 520));
    // The frame owns the panel and destroys it with itself. The panel keeps only a reference to
    // the calendar, which must therefore outlive the window.
    new PageView(frame, calendar);
    // On the screen before the sheet opens over it: a window manager would otherwise put the
    // editor, mapped later, over the sheet and give it the focus.
    ShowAndWaitUntilMapped(frame);
    return frame;
}
