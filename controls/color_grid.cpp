/*
 * Computes where a fourteen-column colour grid and its two optional text boxes lie, and maps
 * points, colours and arrow keys to places. LayOut has to run first: it sets the row and column
 * counts that CellAt, RowOf and ColumnOf check, and the text height that offsets the cells below a
 * default box. Mouse and keyboard both find cells through CellAt, and its CELL_NONE for a position
 * outside the grid is what sends Down and Right on to a box or back to the first cell.
 */
#include "controls/color_grid.h"

#include <algorithm>

namespace {

constexpr int kColumns = 14;

}  // namespace

int CellSizeForPixelsPerInch(int pixelsPerInch, int margin) {
    int size = static_cast<int>(static_cast<float>(pixelsPerInch) / 96.0f * 18.0f);
    // Keeps at least 5 pixels after both margins and 2 more pixels are taken off. With margin 8 at
    // 96 per inch, 18 - 16 - 2 is 0, so the size becomes 23, which leaves exactly 5.
    if (size - 2 * margin - 2 < 5) size = 2 * margin + 7;
    return size;
}

ColorGrid::ColorGrid(int cellSize, int margin, bool hasDefaultBox, bool hasMoreColorsBox)
    : cellSize_(cellSize),
      margin_(margin),
      hasDefaultBox_(hasDefaultBox),
      hasMoreColorsBox_(hasMoreColorsBox) {}

void ColorGrid::LayOut(CPoint origin, CSize defaultTextSize, CSize moreColorsTextSize,
                       CSize screenSize, int ownerHeight) {
    const int m = margin_;
    const int c = cellSize_;
    int textWidth = 0;
    textHeight_ = 0;
    if (hasDefaultBox_ || hasMoreColorsBox_) {
        int width = 0, height = 0;
        if (hasDefaultBox_) {
            width = std::max(width, defaultTextSize.cx);
            height = std::max(height, defaultTextSize.cy);
        }
        if (hasMoreColorsBox_) {
            width = std::max(width, moreColorsTextSize.cx);
            height = std::max(height, moreColorsTextSize.cy);
        }
        textWidth = width + 2 * m;
        textHeight_ = height + 4 * m + 2;
    }
    columnCount_ = kColumns;
    // Rounds up so that a partly filled last row counts: 140 colours give 10 rows, 141 would give
    // 11.
    rowCount_ = colorCount_ / kColumns + (colorCount_ % kColumns ? 1 : 0);

    // With cells of 18, margin 2 and 10 rows, the bare grid is 256 wide and 184 high.
    windowRect_ = {origin.x, origin.y, origin.x + kColumns * c + 2 * m,
                   origin.y + rowCount_ * c + 2 * m};
    if (hasDefaultBox_) {
        // Widened before the box is placed, since the box takes its width from the window.
        if (windowRect_.Width() < textWidth) windowRect_.right = windowRect_.left + textWidth;
        defaultBoxRect_ = {m, m, windowRect_.Width() - m, textHeight_ + 2 * m};
        windowRect_.bottom += 2 * m + textHeight_ + m;
    }
    if (hasMoreColorsBox_) {
        if (windowRect_.Width() < textWidth) windowRect_.right = windowRect_.left + textWidth;
        int width = windowRect_.Width(), height = windowRect_.Height();
        // The height so far already covers the grid and any default box, so this box starts right
        // below them.
        moreColorsRect_ = {m, height, width - m, height + m + textHeight_};
        windowRect_.bottom += 2 * m + textHeight_ + m;
    }

    // The right edge is handled before the left, so a popup wider than the screen ends with its
    // left edge at 0.
    if (windowRect_.right > screenSize.cx)
        windowRect_.OffsetRect(screenSize.cx - windowRect_.right, 0);
    if (windowRect_.left < 0) windowRect_.OffsetRect(-windowRect_.left, 0);
    if (windowRect_.bottom > screenSize.cy)
        windowRect_.OffsetRect(0, -(windowRect_.Height() + ownerHeight));
}

CRect ColorGrid::PlaceRect(int place) const {
    if (place == CELL_MORE_COLORS && hasMoreColorsBox_) return moreColorsRect_;
    if (place == CELL_DEFAULT && hasDefaultBox_) return defaultBoxRect_;
    if (!IsCell(place)) return CRect();
    const int m = margin_;
    int left = place % kColumns * cellSize_ + m;
    int top = place / kColumns * cellSize_ + m + (hasDefaultBox_ ? textHeight_ + m + m : 0);
    return {left, top, left + cellSize_, top + cellSize_};
}

int ColorGrid::RowOf(int place) const {
    // A box gives its own negative number as row and as column, so passing both results to CellAt
    // leads back to the same box.
    if ((place == CELL_MORE_COLORS && hasMoreColorsBox_) ||
        (place == CELL_DEFAULT && hasDefaultBox_))
        return place;
    if (IsCell(place) && columnCount_ > 0) return place / columnCount_;
    return -1;
}

int ColorGrid::ColumnOf(int place) const {
    if ((place == CELL_MORE_COLORS && hasMoreColorsBox_) ||
        (place == CELL_DEFAULT && hasDefaultBox_))
        return place;
    if (IsCell(place) && columnCount_ > 0) return place % columnCount_;
    return -1;
}

int ColorGrid::CellAt(int row, int column) const {
    if ((row == CELL_MORE_COLORS || column == CELL_MORE_COLORS) && hasMoreColorsBox_)
        return CELL_MORE_COLORS;
    if ((row == CELL_DEFAULT || column == CELL_DEFAULT) && hasDefaultBox_) return CELL_DEFAULT;
    if (row < 0 || column < 0 || row >= rowCount_ || column >= columnCount_) return CELL_NONE;
    int index = row * columnCount_ + column;
    // The last row may have fewer colours than columns.
    return index < colorCount_ ? index : CELL_NONE;
}

int ColorGrid::LocateColor(COLORREF color) const {
    if (color == COLOR_DEFAULT && hasDefaultBox_) return CELL_DEFAULT;
    for (int i = 0; i < colorCount_; ++i)
        if (namedColors[i].color == color) return i;
    return hasMoreColorsBox_ ? CELL_MORE_COLORS : CELL_NONE;
}

int ColorGrid::PlaceAtMouse(CPoint client) const {
    CPoint shifted{client.x - margin_, client.y - margin_};
    if (hasMoreColorsBox_ && moreColorsRect_.PtInRect(shifted)) return CELL_MORE_COLORS;
    if (hasDefaultBox_ && defaultBoxRect_.PtInRect(shifted)) return CELL_DEFAULT;
    if (hasDefaultBox_) shifted.y -= textHeight_ + margin_;
    int place = CellAt(shifted.y / cellSize_, shifted.x / cellSize_);
    // A point far above or left of the grid can give row or column -2 or -3, which CellAt takes
    // for a box; only real cells may pass here.
    return IsCell(place) ? place : CELL_NONE;
}

int ColorGrid::CellContaining(CPoint client) const {
    for (int i = 0; i < colorCount_; ++i)
        if (PlaceRect(i).PtInRect(client)) return i;
    return CELL_NONE;
}

int ColorGrid::Fallback() const {
    // The box below the grid comes first, as this is where Down and Right go on leaving the last
    // cells.
    if (hasMoreColorsBox_) return CELL_MORE_COLORS;
    if (hasDefaultBox_) return CELL_DEFAULT;
    return 0;
}

int ColorGrid::AboveFirstRow() const {
    if (hasDefaultBox_) return CELL_DEFAULT;
    if (hasMoreColorsBox_) return CELL_MORE_COLORS;
    return LastCell();
}

int ColorGrid::KeyTarget(int hot, GridKey key) const {
    const bool onDefault = hot == CELL_DEFAULT && hasDefaultBox_;
    const bool onMore = hot == CELL_MORE_COLORS && hasMoreColorsBox_;
    // Without a cell both are -1. From CELL_NONE, Down then asks for row 0, column -1 and Right
    // for row -1, column 0; both are outside the grid and end in Fallback.
    int row = IsCell(hot) ? hot / kColumns : -1;
    int column = IsCell(hot) ? hot % kColumns : -1;
    switch (key) {
        case GridKey::Down: {
            if (onDefault) return 0;
            if (onMore) return hasDefaultBox_ ? CELL_DEFAULT : 0;
            int next = CellAt(row + 1, column);
            return IsCell(next) ? next : Fallback();
        }
        case GridKey::Right: {
            if (onDefault) return 0;
            if (onMore) return hasDefaultBox_ ? CELL_DEFAULT : 0;
            // Right runs on into the next row: 13 goes to row 1, column 0, which is 14. From 139
            // it asks for row 10, which does not exist.
            int next = column < kColumns - 1 ? CellAt(row, column + 1) : CellAt(row + 1, 0);
            return IsCell(next) ? next : Fallback();
        }
        case GridKey::Up:
            if (onDefault) return hasMoreColorsBox_ ? CELL_MORE_COLORS : LastCell();
            if (onMore) return LastCell();
            if (row > 0) return CellAt(row - 1, column);
            return AboveFirstRow();
        case GridKey::Left:
            if (onDefault) return hasMoreColorsBox_ ? CELL_MORE_COLORS : LastCell();
            if (onMore) return LastCell();
            if (column > 0) return CellAt(row, column - 1);
            if (row > 0) return CellAt(row - 1, kColumns - 1);
            return AboveFirstRow();
    }
    return CELL_NONE;
}
