#include "controls/dialog_resize.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "controls/size_grip.h"

// The layout's view of the dialog's controls, by template id.
class CDialogResize::Target : public ResizeTarget {
public:
    explicit Target(CDialogResize& dialog) : dialog_(dialog) {}
    // The grip lies on the dialog, over its area; the controls in the area, which begins at
    // the dialog's top-left corner.
    std::optional<CRect> ControlRect(int id) const override {
        if (id != GRIP_CONTROL_ID) return dialog_.GetArea()->ControlRect(id);
        wxWindow* grip = dialog_.GetGripWindow();
        if (!grip) return std::nullopt;
        wxRect r = grip->GetRect();
        return CRect{r.x, r.y, r.x + r.width, r.y + r.height};
    }
    void MoveControl(int id, const CRect& r) override {
        if (id != GRIP_CONTROL_ID) return dialog_.GetArea()->MoveControl(id, r);
        if (wxWindow* grip = dialog_.GetGripWindow())
            grip->SetSize(r.left, r.top, r.Width(), r.Height());
    }
    void InvalidateControl(int id) override {
        if (wxWindow* control = dialog_.GetDlgItem(id)) control->Refresh();
    }
    void RedrawAll() override {
        dialog_.Refresh();
        dialog_.Update();
    }

private:
    CDialogResize& dialog_;
};

CDialogResize::CDialogResize(int templateId, wxWindow* parent) : CDialog(templateId, parent) {
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        // Without Skip the toolkit's own size handling would not run.
        event.Skip();
        KeepMinimum();
        wxSize client = GetClientSize();
        OnSizeChanged(IsIconized()    ? SizeType::Minimized
                      : IsMaximized() ? SizeType::Maximized
                                      : SizeType::Restored,
                      client.x, client.y);
    });
}

const ResizeMapEntry* CDialogResize::GetResizeMap() const {
    static const ResizeMapEntry map[] = {RESIZE_MAP_END};
    return map;
}

void CDialogResize::InitResizing(bool addGrip, bool useMinSize, unsigned forcedStyles) {
    if ((forcedStyles & WS_THICKFRAME) && !HasFlag(wxRESIZE_BORDER)) {
        SetWindowStyleFlag(GetWindowStyleFlag() | wxRESIZE_BORDER);
        gtk_window_set_resizable(GTK_WINDOW(GetHandle()), TRUE);
    }
    resizeData_.clear();
    wxSize client = GetClientSize();
    // The layout starts from the template's size, also where the screen had room for less.
    wxSize initial = client;
    initial.IncTo(GetArea()->GetContentSize());
    initialClientSize_ = {initial.x, initial.y};
    hasGrip_ = false;
    if (addGrip && !GetDlgItem(GRIP_CONTROL_ID)) {
        wxSize size = CSizeGrip::StandardSize();
        gripWindow_ = new CSizeGrip(this, WindowIdOf(GRIP_CONTROL_ID),
                                    wxPoint(client.x - size.x, client.y - size.y), size);
        hasGrip_ = true;
        wxRect r = gripWindow_->GetRect();
        resizeData_.push_back({GRIP_CONTROL_ID,
                               RESIZE_MOVE_X | RESIZE_MOVE_Y | RESIZE_REPAINT | RESIZE_GRIP,
                               {r.x, r.y, r.x + r.width, r.y + r.height}});
    }
    keepMinimum_ = useMinSize;
    minimumClient_ = client;
    KeepMinimum();
    Target target(*this);
    AddResizeRecords(GetResizeMap(), target, resizeData_);
}

void CDialogResize::KeepMinimum() {
    // The toolkit keeps the limit as a window size, the frame counted as it was measured then,
    // and does not always move it when a window manager measures the frame anew (a size event
    // follows): a limit short of the frame lets the client area shrink below where it opened.
    if (!keepMinimum_) return;
    // Nor larger than the screen leaves, the frame as measured now.
    const wxSize least = ClientSizeOnScreen(this, minimumClient_);
    if (GetMinClientSize() != least) SetMinClientSize(least);
}

CSize CDialogResize::GetMinTrackSize() const {
    const wxSize minimum = GetMinSize();
    return {minimum.x, minimum.y};
}

void CDialogResize::UpdateLayout(int cx, int cy) {
    cx = std::max(cx, initialClientSize_.cx);
    cy = std::max(cy, initialClientSize_.cy);
    Target target(*this);
    UpdateResizeLayout(resizeData_, initialClientSize_, cx, cy, target);
}

void CDialogResize::OnSizeChanged(SizeType type, int cx, int cy) {
    if (hasGrip_ && gripWindow_) {
        if (type == SizeType::Maximized)
            gripWindow_->Hide();
        else if (type == SizeType::Restored)
            gripWindow_->Show();
    }
    // A minimised window keeps its last layout.
    if (type != SizeType::Minimized) UpdateLayout(cx, cy);
}
