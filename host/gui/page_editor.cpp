/*
 * Shows a calendar's placeholder on a white panel inside a frame. Nothing drawn is kept: each
 * paint asks the calendar for its minimum size and renders a new image, so the calendar must
 * outlive the panel that refers to it.
 */
#include "host/gui/page_editor.h"

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>

#include <algorithm>

#include "host/gui/placeholder.h"
#include "host/library/calendar_object.h"
#include "platform/window_front.h"

namespace {

constexpr int kMargin = 24;

class PageView : public wxPanel {
public:
    PageView(wxWindow* parent, CalendarObject& calendar) : wxPanel(parent), calendar_(calendar) {
        SetBackgroundColour(*wxWHITE);
        Bind(wxEVT_PAINT, &PageView::OnPaint, this);
        // The placeholder's size follows the panel's, so a resize needs the whole panel redrawn,
        // not just the newly uncovered strip.
        Bind(wxEVT_SIZE, [this](wxSizeEvent&) { Refresh(); });
    }

private:
    void OnPaint(wxPaintEvent&) {
        wxPaintDC paint(this);
        int minWidth = 0, minHeight = 0;
        calendar_->GetMinimumSize(minWidth, minHeight);
        const wxSize client = GetClientSize();
        // A client width of 700 leaves 652 between the margins; a calendar with a minimum of 800
        // still gets 800 and is cut off at the panel's edge.
        const int width = std::max(minWidth, client.x - 2 * kMargin);
        const int height = std::max(minHeight, client.y - 2 * kMargin);
        if (width <= 0 || height <= 0) return;
        paint.DrawBitmap(wxBitmap(PlaceholderImage(calendar_, width, height)), kMargin, kMargin);
    }

    CalendarObject& calendar_;
};

}  // namespace

PageEditor::PageEditor(CalendarObject& calendar, const std::string& title)
    : frame_(new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8(title), wxDefaultPosition,
                         wxSize(720, 520))),
      window_(frame_) {
    // The frame, as parent, deletes the panel, so no pointer is kept.
    new PageView(frame_, calendar);
    // On the screen before the sheet opens over it: a window manager would otherwise put the
    // editor, mapped later, over the sheet and give it the focus.
    ShowAndWaitUntilMapped(frame_);
}

PageEditor::~PageEditor() { frame_->Destroy(); }
