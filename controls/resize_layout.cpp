/*
 * Turns a resize map into records and repositions the recorded controls for a new client size.
 * AddResizeRecords has to run while the controls still stand at their initial rectangles, since it
 * stores what ControlRect reports at that moment. UpdateResizeLayout then walks the records in
 * order, giving single ones to PlaceAlone and each group's run to PlaceGroup; both compute from
 * initialRect and finish in Apply. The current rectangles supply just the edges that no flag moves
 * and, in a group, show whether two neighbours stand clear of each other.
 */
#include "controls/resize_layout.h"

#include <algorithm>
#include <stdexcept>

#include "platform/dialog_units.h"

namespace {

// The four grow and move bits plus RESIZE_REPAINT (1 + 2 + 4 + 8 + 16), so a control with
// RESIZE_REPAINT alone also goes through MoveControl, with its current rectangle.
constexpr unsigned kPlaceFlags = 0x001F;

// The shift binds before the mask: 0x00031005 gives 3.
int GroupCount(unsigned flags) { return static_cast<int>(flags >> 16 & 0xFF); }

bool Grows(unsigned flags) { return flags & (RESIZE_GROW_X | RESIZE_GROW_Y); }

// Repaints and places a control as its flags say.
void Apply(const AfxResizeData& record, const CRect& rect, ResizeTarget& target) {
    if (record.resizeFlags & RESIZE_REPAINT) target.InvalidateControl(record.controlId);
    if (record.resizeFlags & kPlaceFlags) target.MoveControl(record.controlId, rect);
}

// The far edge takes the whole change and a move flag carries the near edge along. With dx = 20,
// an initial 10 to 50 becomes 10 to 70 when growing and 30 to 70 when moving; with both flags set,
// moving wins.
void PlaceAlone(const AfxResizeData& record, int dx, int dy, ResizeTarget& target) {
    std::optional<CRect> current = target.ControlRect(record.controlId);
    if (!current) return;
    const unsigned f = record.resizeFlags;
    const CRect& o = record.initialRect;
    CRect r = *current;
    if (f & (RESIZE_GROW_X | RESIZE_MOVE_X)) {
        r.right = o.right + dx;
        if (f & RESIZE_MOVE_X) r.left = o.left + dx;
    }
    if (f & (RESIZE_GROW_Y | RESIZE_MOVE_Y)) {
        r.bottom = o.bottom + dy;
        if (f & RESIZE_MOVE_Y) r.top = o.top + dy;
    }
    Apply(record, r, target);
}

// One direction of a group: the group's start and extent and the change to share. A group
// with no extent in a direction has nothing to share in proportion: its members take the
// whole change there, as controls outside a group do.
struct Axis {
    int start;
    int extent;
    int delta;
    // Keeps v's share of the extent: with start 10, extent 100 and delta 50, 60 becomes 10 + 50 *
    // 150 / 100 = 85. The extent is the divisor, so callers must rule out 0 first.
    int Scale(int v) const { return start + MulDiv(v - start, extent + delta, extent); }
};

// Positions one direction of a group member: edges lo and hi of the rectangle.
void PlaceOnAxis(const Axis& axis, bool grow, bool move, int lo, int hi, int neighbour,
                 int& outLo, int& outHi) {
    if (!grow && !move) return;
    if (axis.extent == 0) {
        outHi = hi + axis.delta;
        if (move) outLo = lo + axis.delta;
        return;
    }
    outLo = axis.Scale(lo);
    // A growing member ends the template's gap before its neighbour's scaled start. In a group
    // from 0 to 100 widened by 100, a member ending at 40 before one starting at 50 ends at 100 -
    // 10 = 90, where plain scaling would give 80. A neighbour of -1 means there is none.
    if (grow)
        outHi = neighbour != -1 ? axis.Scale(neighbour) - (neighbour - hi) : axis.Scale(hi);
    else
        outHi = outLo + (hi - lo);
}

void PlaceGroup(const std::vector<AfxResizeData>& records, size_t first, size_t count, int dx,
                int dy, ResizeTarget& target) {
    CRect g = records[first].initialRect;
    for (size_t i = first + 1; i < first + count; ++i) {
        const CRect& o = records[i].initialRect;
        g = {std::min(g.left, o.left), std::min(g.top, o.top), std::max(g.right, o.right),
             std::max(g.bottom, o.bottom)};
    }
    const Axis horizontal{g.left, g.Width(), dx};
    const Axis vertical{g.top, g.Height(), dy};
    for (size_t k = first; k < first + count; ++k) {
        const AfxResizeData& record = records[k];
        const unsigned f = record.resizeFlags;
        int nextX = -1, nextY = -1;
        if (k + 1 < first + count && Grows(f) && Grows(records[k + 1].resizeFlags)) {
            const AfxResizeData& next = records[k + 1];
            // Both rectangles are read before this step moves the record, so the comparison sees
            // where the two stood before it.
            std::optional<CRect> here = target.ControlRect(record.controlId);
            std::optional<CRect> there = target.ControlRect(next.controlId);
            if (here && there) {
                if ((f & RESIZE_GROW_X) && (next.resizeFlags & RESIZE_GROW_X)) {
                    if (there->left >= here->right) nextX = next.initialRect.left;
                } else if ((f & RESIZE_GROW_Y) && (next.resizeFlags & RESIZE_GROW_Y)) {
                    if (there->top >= here->bottom) nextY = next.initialRect.top;
                }
            }
        }
        std::optional<CRect> current = target.ControlRect(record.controlId);
        if (!current) continue;
        const CRect& o = record.initialRect;
        CRect r = *current;
        PlaceOnAxis(horizontal, f & RESIZE_GROW_X, f & RESIZE_MOVE_X, o.left, o.right, nextX,
                    r.left, r.right);
        PlaceOnAxis(vertical, f & RESIZE_GROW_Y, f & RESIZE_MOVE_Y, o.top, o.bottom, nextY, r.top,
                    r.bottom);
        Apply(record, r, target);
    }
}

}  // namespace

void AddResizeRecords(const ResizeMapEntry* map, const ResizeTarget& target,
                      std::vector<AfxResizeData>& records) {
    int groupStart = -1;
    // A null map adds nothing; otherwise only the end marker stops the loop, so a map must close
    // with RESIZE_MAP_END.
    for (const ResizeMapEntry* entry = map; entry; ++entry) {
        if (entry->controlId == -1) {
            if (entry->flags == 0) break;
            if (entry->flags == RESIZE_GROUP_BEGIN) {
                groupStart = static_cast<int>(records.size());
            } else if (entry->flags == RESIZE_GROUP_END) {
                // The second test catches a group whose entries all named missing controls:
                // nothing was appended since it began.
                if (groupStart < 0 || groupStart >= static_cast<int>(records.size()))
                    throw std::invalid_argument("resize map: a group end without a group");
                unsigned count = static_cast<unsigned>(records.size()) - groupStart;
                unsigned& flags = records[static_cast<size_t>(groupStart)].resizeFlags;
                // Replaces bits 16 to 23 and leaves the others: three members turn 0x1005 into
                // 0x00031005.
                flags = (flags & ~0x00FF0000u) | (count & 0xFF) << 16;
                groupStart = -1;
            }
            continue;
        }
        std::optional<CRect> rect = target.ControlRect(entry->controlId);
        if (!rect) continue;
        unsigned flags = entry->flags;
        // True for the first control found after the group began. Skipped entries add no record,
        // so the mark cannot be lost with a missing first control.
        if (groupStart != -1 && groupStart == static_cast<int>(records.size()))
            flags |= RESIZE_GROUP_BEGIN;
        records.push_back({entry->controlId, flags, *rect});
    }
}

void UpdateResizeLayout(const std::vector<AfxResizeData>& records, CSize initialClientSize,
                        int cx, int cy, ResizeTarget& target) {
    const int dx = cx - initialClientSize.cx;
    const int dy = cy - initialClientSize.cy;
    for (size_t i = 0; i < records.size();) {
        const unsigned flags = records[i].resizeFlags;
        if (!(flags & RESIZE_GROUP_BEGIN)) {
            PlaceAlone(records[i], dx, dy, target);
            ++i;
            continue;
        }
        // A count lost to the 8 bits (or one past the end) still moves every record once.
        size_t count = std::clamp<size_t>(static_cast<size_t>(GroupCount(flags)), 1,
                                          records.size() - i);
        PlaceGroup(records, i, count, dx, dy, target);
        i += count;
    }
    target.RedrawAll();
}
