// CDialogResize: the base of dialogs the user may resize. A derived dialog gives its resize
// map (controls/resize_layout.h) through GetResizeMap and calls InitResizing once from its
// OnInitDialog, after CDialog::OnInitDialog: the controls' template rectangles are recorded,
// a size grip is added in the bottom-right corner when asked, and the initial window size
// becomes the smallest the user can drag to. From then on every size change lays the
// recorded controls out; maximising hides the grip, restoring shows it, minimising lays out
// nothing.
//
//   class CSelectPageDlg : public CDialogResize {
//       const ResizeMapEntry* GetResizeMap() const override { ... }
//       bool OnInitDialog() override {
//           CDialogResize::OnInitDialog();
//           InitResizing(true, true, WS_CLIPCHILDREN | WS_THICKFRAME);
//           ...
//       }
//   };
#pragma once

#include <vector>

#include "controls/dialog.h"
#include "controls/resize_layout.h"

class CDialogResize : public CDialog {
public:
    explicit CDialogResize(int templateId, wxWindow* parent = nullptr);

    // Makes the records (see above). Throws std::invalid_argument for a malformed map.
    void InitResizing(bool addGrip, bool useMinSize, unsigned forcedStyles);
    // Lays the recorded controls out for a client area of cx x cy.
    void UpdateLayout(int cx, int cy);

    const std::vector<AfxResizeData>& GetResizeData() const { return resizeData_; }
    CSize GetInitialClientSize() const { return initialClientSize_; }
    // The smallest size the user can drag the window to, its frame included once a window
    // manager has measured that (the toolkit keeps the limit on the client area), or -1 x -1.
    CSize GetMinTrackSize() const;
    bool HasGrip() const { return hasGrip_; }
    wxWindow* GetGripWindow() const { return gripWindow_; }

protected:
    // The derived dialog's map; the base's holds only the end marker.
    virtual const ResizeMapEntry* GetResizeMap() const;

    enum class SizeType { Restored, Minimized, Maximized };
    // What a size change does, after the toolkit's own handling.
    void OnSizeChanged(SizeType type, int cx, int cy);

private:
    std::vector<AfxResizeData> resizeData_;
    CSize initialClientSize_;
    bool keepMinimum_ = false;  // the initial client size is the smallest
    wxSize minimumClient_;
    bool hasGrip_ = false;
    wxWindow* gripWindow_ = nullptr;

    // Sets the smallest size again when the frame's measure has changed.
    void KeepMinimum();

    class Target;
};
