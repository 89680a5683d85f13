/*
 * Scrolling gives each control two positions: the window's own, which shifts with the view, and
 * the content's, which the resize records use; ControlRect and MoveControl convert between them.
 * Create comes first, then BuildItems, which sets the least content size, then StartLayout, after
 * which size events move the recorded controls. The free functions at the end keep a top-level
 * window on its screen, first with an estimate before it shows and again once its real frame is
 * known.
 */
#include "controls/dialog_area.h"

#include <gtk/gtk.h>
#include <wx/display.h>
#include <wx/toplevel.h>

#include <algorithm>

// Lets the resize code address controls by id without knowing the area or its scrolling. It holds
// only a reference, so one is made on the stack for each pass.
class CDialogArea::Target : public ResizeTarget {
public:
    explicit Target(CDialogArea& area) : area_(area) {}
    std::optional<CRect> ControlRect(int id) const override { return area_.ControlRect(id); }
    void MoveControl(int id, const CRect& rect) override { area_.MoveControl(id, rect); }
    void InvalidateControl(int id) override {
        if (wxWindow* control = ::GetDlgItem(&area_, id)) control->Refresh();
    }
    void RedrawAll() override { area_.Refresh(); }

private:
    CDialogArea& area_;
};

bool CDialogArea::Create(wxWindow* parent) {
    if (!wxScrolled<wxPanel>::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                     wxTAB_TRAVERSAL | wxHSCROLL | wxVSCROLL))
        return false;
    // Its size is the dialog's to give; the content scrolls in what is left of it.
    SetMinSize(wxSize(0, 0));
    // GTK's overlay scroll bars show only while the pointer moves: a designer would not know
    // there is more of the dialog.
    if (auto* widget = static_cast<GtkWidget*>(GetHandle());
        widget && GTK_IS_SCROLLED_WINDOW(widget))
        gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(widget), FALSE);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        // Lets the scrolled window's own size handling run as well, which keeps the scroll bars up
        // to date.
        event.Skip();
        if (laidOut_) UpdateLayout(event.GetSize().x, event.GetSize().y);
    });
    return true;
}

wxSize CDialogArea::BuildItems(const DialogTemplate& dialog, const ControlFactories& factories) {
    content_ = BuildDialogItems(this, dialog, factories);
    SetVirtualSize(content_);
    const DialogBaseUnits units = MeasureBaseUnits(this, GetFont());
    // A rate of 0 would turn scrolling off, hence at least 1.
    SetScrollRate(std::max(1, units.x), std::max(1, units.y));
    return content_;
}

// The search begins at the parent, so an area is not its own answer, and it stops at a top-level
// window, so a control in another window opened from an area is not taken for one of its controls.
CDialogArea* CDialogArea::Of(wxWindow* control) {
    for (wxWindow* w = control ? control->GetParent() : nullptr; w && !w->IsTopLevel();
         w = w->GetParent())
        if (auto* area = dynamic_cast<CDialogArea*>(w)) return area;
    return nullptr;
}

void CDialogArea::ShowControl(wxWindow* control) {
    // Its place in the content: the position of the child of the area it lies in, and its own
    // within that.
    wxRect place(control->GetScreenPosition() - GetScreenPosition(), control->GetSize());
    place.SetPosition(CalcUnscrolledPosition(place.GetPosition()));
    int unitX = 1, unitY = 1;
    GetScrollPixelsPerUnit(&unitX, &unitY);
    const wxPoint view = CalcUnscrolledPosition(wxPoint(0, 0));
    const wxSize client = GetClientSize();
    auto start = [](int at, int length, int shown, int extent) {
        // With 200 pixels in view from 100: a control at 50 moves the view to 50; one at 280, 40
        // long, moves it to 320 - 200 = 120; one at 350, 300 long, is too long to fit and shows
        // from its start, 350.
        if (at < shown) return at;
        if (at + length > shown + extent) return std::min(at, at + length - extent);
        return shown;
    };
    const int x = start(place.x, place.width, view.x, client.x);
    const int y = start(place.y, place.height, view.y, client.y);
    // In whole scroll units, rounded so that all of the control shows.
    auto units = [](int to, int from, int unit) {
        // For a unit of 8, going forward to 121 gives 16 and going back to 50 gives 6, so neither
        // the far nor the near edge is cut. Scroll leaves a direction given as -1 alone.
        if (unit <= 0 || to == from) return -1;
        return to > from ? (to + unit - 1) / unit : to / unit;
    };
    if (x != view.x || y != view.y) Scroll(units(x, view.x, unitX), units(y, view.y, unitY));
}

std::optional<CRect> CDialogArea::ControlRect(int id) const {
    wxWindow* control = ::GetDlgItem(this, id);
    if (!control) return std::nullopt;
    const wxRect r = control->GetRect();
    const wxPoint at = CalcUnscrolledPosition(r.GetPosition());
    // Right and bottom lie just past the control: x 10 with width 30 gives 40.
    return CRect{at.x, at.y, at.x + r.width, at.y + r.height};
}

void CDialogArea::MoveControl(int id, const CRect& rect) {
    wxWindow* control = ::GetDlgItem(this, id);
    if (!control) return;
    // With the view scrolled down by 40, content y 100 is window y 60.
    const wxPoint at = CalcScrolledPosition(wxPoint(rect.left, rect.top));
    control->SetSize(at.x, at.y, rect.Width(), rect.Height());
}

void CDialogArea::StartLayout(const ResizeMapEntry* map) {
    records_.clear();
    Target target(*this);
    AddResizeRecords(map, target, records_);
    // Set after the records are read, so a map that throws does not switch the layout on.
    laidOut_ = true;
    UpdateLayout(GetClientSize().x, GetClientSize().y);
}

void CDialogArea::UpdateLayout(int cx, int cy) {
    // An area of 300 x 500 over content of 400 x 450 is laid out as 400 x 500, and the missing
    // width scrolls.
    const wxSize size(std::max(cx, content_.x), std::max(cy, content_.y));
    Target target(*this);
    UpdateResizeLayout(records_, {content_.x, content_.y}, size.x, size.y, target);
}

namespace {

wxRect WorkArea(wxWindow* window) {
    // The parent's screen is preferred, since a window not yet shown may have no settled place.
    // With no screen found, the first display serves.
    wxWindow* near = window->GetParent() ? window->GetParent() : window;
    const int index = wxDisplay::GetFromWindow(near);
    return wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
}

}  // namespace

wxSize ClientSizeOnScreen(wxWindow* topLevel, const wxSize& wanted) {
    const wxSize frame = topLevel->GetSize() - topLevel->GetClientSize();
    const wxRect area = WorkArea(topLevel);
    return wxSize(std::min(wanted.x, area.width - frame.x),
                  std::min(wanted.y, area.height - frame.y));
}

namespace {

void FitIntoWorkArea(wxWindow* topLevel) {
    if (!topLevel->IsShown()) return;
    const wxRect area = WorkArea(topLevel);
    wxRect frame = topLevel->GetScreenRect();
    // Also ends the chain of events: resizing below raises another size event, whose fit stops
    // here once the frame lies inside.
    if (area.Contains(frame)) return;
    const wxSize client = topLevel->GetClientSize();
    // Only the excess is taken off: a frame 1100 high in an area of 1000 cuts a client height of
    // 1060 to 960.
    const wxSize fits(client.x - std::max(0, frame.width - area.width),
                      client.y - std::max(0, frame.height - area.height));
    if (fits != client) {
        // A least size counted with a frame guessed before the window manager measured it.
        wxSize least = topLevel->GetMinClientSize();
        if (least.x > fits.x || least.y > fits.y) {
            least.DecTo(fits);
            topLevel->SetMinClientSize(least);
        }
        topLevel->SetClientSize(fits);
    }
    frame.SetSize(topLevel->GetSize());
    // GetRight is inclusive, hence the + 1: in an area from 0 to 999, a frame 300 wide at 900
    // moves to 700. The inner max keeps the upper bound from falling below the lower, which
    // std::clamp requires; a frame still too wide starts at the area's left edge.
    frame.x = std::clamp(frame.x, area.x, std::max(area.x, area.GetRight() + 1 - frame.width));
    frame.y = std::clamp(frame.y, area.y, std::max(area.y, area.GetBottom() + 1 - frame.height));
    topLevel->Move(frame.GetPosition());
}

}  // namespace

void KeepOnScreenWhenShown(wxWindow* topLevel) {
    // The window manager's frame is measured after the window maps, and its size comes with
    // a size event.
    auto fit = [topLevel](wxEvent& event) {
        event.Skip();
        // Put off until the current event has been handled, so the fit measures the window's new
        // geometry and does not resize it from within its own size event.
        topLevel->CallAfter([topLevel] { FitIntoWorkArea(topLevel); });
    };
    topLevel->Bind(wxEVT_SHOW, fit);
    topLevel->Bind(wxEVT_SIZE, fit);
}
