// The colour popup's places, layout, hit testing and keyboard walk: plain arithmetic with no
// window, so every rule can be tested without a display. CColorPopup (controls/color_popup.h)
// measures the texts and the screen, asks this class where things are and draws them.
//
// Places ("selection values"): 0 to 139 are the grid cells (index into namedColors),
// CELL_MORE_COLORS the "More Colors..." box below the grid, CELL_DEFAULT the default box above
// it, CELL_NONE nothing. A box exists only while its text is not empty.
#pragma once

#include "controls/named_colors.h"
#include "platform/color.h"
#include "platform/rect.h"

inline constexpr int CELL_NONE = -1;
inline constexpr int CELL_MORE_COLORS = -2;
inline constexpr int CELL_DEFAULT = -3;

enum class GridKey { Up, Down, Left, Right };

// The edge of a grid cell at the screen's horizontal pixels per inch: 18 at 96, 22 at 120,
// 27 at 144 (computed in single precision and truncated); never less than 2 * margin + 7.
int CellSizeForPixelsPerInch(int pixelsPerInch, int margin);

class ColorGrid {
public:
    ColorGrid(int cellSize, int margin, bool hasDefaultBox, bool hasMoreColorsBox);

    bool HasDefaultBox() const { return hasDefaultBox_; }
    bool HasMoreColorsBox() const { return hasMoreColorsBox_; }
    int cellSize() const { return cellSize_; }
    int margin() const { return margin_; }
    int colorCount() const { return colorCount_; }
    // 0 until LayOut.
    int columnCount() const { return columnCount_; }
    int rowCount() const { return rowCount_; }

    // Places the popup with its top-left at origin (screen coordinates): the boxes sized for
    // the larger of the two texts (sizes in pixels, each ignored when its box does not exist),
    // then moved onto the screen: left when it would pass the right edge, right when it would
    // pass the left one, and above the owner (ownerHeight above origin) when it would pass the
    // bottom.
    void LayOut(CPoint origin, CSize defaultTextSize, CSize moreColorsTextSize, CSize screenSize,
                int ownerHeight);
    const CRect& windowRect() const { return windowRect_; }  // screen coordinates
    const CRect& defaultBoxRect() const { return defaultBoxRect_; }  // client coordinates
    const CRect& moreColorsRect() const { return moreColorsRect_; }

    // The rectangle of a place in client coordinates: a grid cell, a box that exists; empty
    // otherwise.
    CRect PlaceRect(int place) const;

    // -2 / -3 for an existing box; row (column) of a grid cell; -1 otherwise.
    int RowOf(int place) const;
    int ColumnOf(int place) const;
    // The place at a row and column: a box when either is -2 (-3) and the box exists; a grid
    // cell inside the grid; CELL_NONE otherwise.
    int CellAt(int row, int column) const;
    // The place that shows colour: the default box for COLOR_DEFAULT when it exists, else the
    // first cell of exactly that value, else the more-colours box when it exists, else none.
    int LocateColor(COLORREF color) const;

    // The place the mouse at a client point highlights: a box or a grid cell, CELL_NONE for
    // anything else. The point is first shifted up and left by one margin, as the host's
    // popup does, so a cell answers one margin below and right of where it is drawn.
    int PlaceAtMouse(CPoint client) const;
    // The grid cell whose drawn rectangle holds the point (for its tooltip), or CELL_NONE.
    int CellContaining(CPoint client) const;

    // Where an arrow key moves the highlight from hot (any place, CELL_NONE included).
    int KeyTarget(int hot, GridKey key) const;

private:
    int cellSize_;
    int margin_;
    bool hasDefaultBox_;
    bool hasMoreColorsBox_;
    int colorCount_ = kNamedColorCount;
    int columnCount_ = 0;
    int rowCount_ = 0;
    int textHeight_ = 0;  // th: the boxes' text height plus their padding
    CRect windowRect_;
    CRect defaultBoxRect_;
    CRect moreColorsRect_;

    bool IsCell(int place) const { return place >= 0 && place < colorCount_; }
    int Fallback() const;
    int LastCell() const { return colorCount_ - 1; }
    int AboveFirstRow() const;
};
