// The layout arithmetic of resizable dialogs: a resize map says which controls follow the
// dialog's right and bottom edges; records keep each listed control's rectangle as the
// template placed it; every size change repositions the controls from those rectangles and
// the difference between the current and the initial client size (never from the previous
// layout, so resizing back and forth gathers no error). Plain: the controls are reached through
// ResizeTarget, so the rules can be tested without windows. CDialogResize
// (controls/dialog_resize.h) is the window side.
#pragma once

#include <optional>
#include <vector>

#include "platform/rect.h"

inline constexpr unsigned RESIZE_GROW_X = 0x0001;   // the right edge follows the width
inline constexpr unsigned RESIZE_GROW_Y = 0x0002;   // the bottom edge follows the height
inline constexpr unsigned RESIZE_MOVE_X = 0x0004;   // moves with the width, keeping its own
inline constexpr unsigned RESIZE_MOVE_Y = 0x0008;   // moves with the height, keeping its own
inline constexpr unsigned RESIZE_REPAINT = 0x0010;  // repainted on every layout
inline constexpr unsigned RESIZE_GROUP_BEGIN = 0x1000;
inline constexpr unsigned RESIZE_GROUP_END = 0x2000;
inline constexpr unsigned RESIZE_GRIP = 0x4000;

// The size grip's control id.
inline constexpr int GRIP_CONTROL_ID = 0xE801;

// One pair of a resize map. Control id -1 is a marker: flags 0 ends the map,
// RESIZE_GROUP_BEGIN and RESIZE_GROUP_END open and close a group (groups do not nest); other
// markers are ignored. A map, for example:
//
//   static const ResizeMapEntry map[] = {
//       {1006, RESIZE_GROW_X | RESIZE_GROW_Y},
//       {IDOK, RESIZE_MOVE_X | RESIZE_MOVE_Y},
//       {IDCANCEL, RESIZE_MOVE_X | RESIZE_MOVE_Y},
//       RESIZE_MAP_END,
//   };
//
// Inside a group the members share the change in proportion to where they stood, and a member
// growing toward the next keeps the gap the template had.
struct ResizeMapEntry {
    int controlId;
    unsigned flags;
};
inline constexpr ResizeMapEntry RESIZE_MAP_END = {-1, 0};
inline constexpr ResizeMapEntry RESIZE_MAP_GROUP_BEGIN = {-1, RESIZE_GROUP_BEGIN};
inline constexpr ResizeMapEntry RESIZE_MAP_GROUP_END = {-1, RESIZE_GROUP_END};

// The record of one control. The first record of a group carries RESIZE_GROUP_BEGIN and the
// group's number of records in bits 16 to 23 of its flags.
struct AfxResizeData {
    int controlId;
    unsigned resizeFlags;
    CRect initialRect;  // client coordinates
    friend bool operator==(const AfxResizeData&, const AfxResizeData&) = default;
};

// What the layout does to a dialog's controls.
class ResizeTarget {
public:
    virtual ~ResizeTarget() = default;
    // The control's rectangle in client coordinates; none when the dialog has no such control.
    virtual std::optional<CRect> ControlRect(int controlId) const = 0;
    virtual void MoveControl(int controlId, const CRect& rect) = 0;
    virtual void InvalidateControl(int controlId) = 0;
    // After a layout: the whole dialog is repainted with its children, at once.
    virtual void RedrawAll() = 0;
};

// Appends the records of map's controls to records (the grip's record, when there is one,
// comes first), in map order; entries naming no control are skipped. Throws
// std::invalid_argument for a group end that closes no group with at least one control.
void AddResizeRecords(const ResizeMapEntry* map, const ResizeTarget& target,
                      std::vector<AfxResizeData>& records);

// Positions every recorded control for a client area of cx x cy.
void UpdateResizeLayout(const std::vector<AfxResizeData>& records, CSize initialClientSize,
                        int cx, int cy, ResizeTarget& target);
