/*
 * Checks a colour grid of 10 rows and 14 columns with two optional boxes: colour lookup, layout,
 * mouse hits and key navigation. Tables of cases drive much of it: a grid is built, laid out by
 * LaidOut where positions matter, and asked for a place, which Name turns into a word for the
 * comparison. A cell's place is row * 14 + column, while the boxes and "none" have codes of their
 * own. The expected rectangles follow from kCell, kMargin, kText and kScreen, so changing one of
 * these means working them out again.
 */
#include "controls/color_grid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/support/text_assertions.h"

namespace {

constexpr int kMargin = 2;
constexpr int kCell = 18;
constexpr CSize kText{70, 13};  // "More Colors..." and "default" in the popup's font
constexpr CSize kScreen{1280, 1024};

// A popup laid out at (100, 200) below a picker 21 pixels high.
ColorGrid LaidOut(bool defaultBox, bool moreColors, CPoint origin = {100, 200},
                  CSize screen = kScreen) {
    ColorGrid grid(kCell, kMargin, defaultBox, moreColors);
    grid.LayOut(origin, kText, kText, screen, 21);
    return grid;
}

// Both sides of a comparison go through this, so a failure reads "more" or "cell 54" instead of a
// bare code.
std::string Name(int place) {
    if (place == CELL_NONE) return "none";
    if (place == CELL_MORE_COLORS) return "more";
    if (place == CELL_DEFAULT) return "default";
    return "cell " + std::to_string(place);
}

TEST(NamedColors, HoldEveryValueOnceAndTheTwoShiftedWebColours) {
    std::set<COLORREF> values;
    for (const NamedColor& row : namedColors) {
        // LocateColor compares 32 bits, so a table value with a bit set in the top byte would not
        // match its plain colour.
        EXPECT_EQ(0u, row.color & 0xFF000000) << ToUtf8(row.name);
        values.insert(row.color);
    }
    EXPECT_EQ(140u, values.size()) << "no colour value occurs twice";
    EXPECT_U16_EQ(u"Black", namedColors[0].name);
    EXPECT_U16_EQ(u"Sea Shell", namedColors[139].name);
    // As web colours, Fuchsia and Magenta share one value, and so do Aqua and Cyan. Here one of
    // each pair is a level off (FE for FF), so a lookup by value can tell the two names apart.
    EXPECT_EQ(RGB(0xFE, 0x00, 0xFE), namedColors[40].color) << "Fuchsia";
    EXPECT_EQ(RGB(0xFF, 0x00, 0xFF), namedColors[54].color) << "Magenta";
    EXPECT_EQ(RGB(0x00, 0xFE, 0xFE), namedColors[123].color) << "Aqua";
    EXPECT_EQ(RGB(0x00, 0xFF, 0xFF), namedColors[137].color) << "Cyan";
    EXPECT_EQ(0x00FF00FFu, namedColors[54].color) << "red in the low byte";
}

TEST(ColorGrid, LocateColor) {
    // A COLORREF has blue above green above red in the low byte, so Sea Shell, RGB(0xFF, 0xF5,
    // 0xEE), is written 0x00EEF5FF.
    const struct {
        COLORREF color;
        bool defaultBox, moreColors;
        int expected;
        const char* why;
    } cases[] = {
        {0x00FF00FF, true, true, 54, "Magenta: row 3, column 12"},
        {0x00FE00FE, true, true, 40, "Fuchsia: row 2, column 12"},
        {0x00000000, false, true, 0, "Black"},
        {0x00EEF5FF, false, false, 139, "Sea Shell, with no box at all"},
        {0x00363636, true, true, CELL_MORE_COLORS, "no table colour"},
        {0x00363636, false, false, CELL_NONE, "no table colour and no box to mark"},
        {COLOR_DEFAULT, true, true, CELL_DEFAULT, "the default box"},
        {COLOR_DEFAULT, false, true, CELL_MORE_COLORS, "no default box: not in the table"},
        {0x01FF00FF, true, true, CELL_MORE_COLORS, "all 32 bits must match"},
    };
    for (const auto& c : cases) {
        ColorGrid grid(kCell, kMargin, c.defaultBox, c.moreColors);
        EXPECT_EQ(Name(c.expected), Name(grid.LocateColor(c.color))) << c.why;
    }
}

TEST(ColorGrid, CellAtAndAddressing) {
    ColorGrid grid = LaidOut(true, true);
    ColorGrid noBoxes = LaidOut(false, false);
    // The column has its own limit: row 0, column 14 is none, although 0 * 14 + 14 would be the
    // valid cell 14. A box's code in either argument selects the box if it exists, and the case
    // -2, -3 has the more-colours box win over the default box.
    const struct {
        const ColorGrid* grid;
        int row, column, expected;
    } cases[] = {
        {&grid, 0, 0, 0},        {&grid, 9, 13, 139},      {&grid, 3, 12, 54},
        {&grid, 10, 0, CELL_NONE}, {&grid, 0, 14, CELL_NONE}, {&grid, -1, 0, CELL_NONE},
        {&grid, 0, -1, CELL_NONE}, {&grid, -2, 5, CELL_MORE_COLORS},
        {&grid, 5, -2, CELL_MORE_COLORS}, {&grid, -3, -3, CELL_DEFAULT},
        {&grid, -2, -3, CELL_MORE_COLORS}, {&noBoxes, -2, -2, CELL_NONE},
        {&noBoxes, -3, 0, CELL_NONE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Name(c.expected), Name(c.grid->CellAt(c.row, c.column)))
            << c.row << ", " << c.column;

    EXPECT_EQ(3, grid.RowOf(54));
    EXPECT_EQ(12, grid.ColumnOf(54));
    EXPECT_EQ(CELL_MORE_COLORS, grid.RowOf(CELL_MORE_COLORS));
    EXPECT_EQ(CELL_DEFAULT, grid.ColumnOf(CELL_DEFAULT));
    EXPECT_EQ(-1, noBoxes.RowOf(CELL_DEFAULT)) << "a box that does not exist";
    EXPECT_EQ(-1, grid.RowOf(140));
    EXPECT_EQ(-1, grid.ColumnOf(CELL_NONE));
    ColorGrid notLaidOut(kCell, kMargin, true, true);
    EXPECT_EQ(CELL_NONE, notLaidOut.CellAt(0, 0)) << "no rows before the layout";
}

TEST(ColorGrid, CellSizeFollowsThePixelsPerInch) {
    // The first four sizes fit 18 * ppi / 96 rounded down: 120 ppi gives 22.5, so 22. At 48 ppi
    // that would be 9, below the minimum of 2 * 2 + 7 = 11, which is expected instead.
    const struct {
        int ppi, margin, expected;
    } cases[] = {
        {96, 2, 18}, {120, 2, 22}, {144, 2, 27}, {192, 4, 36},
        {48, 2, 11}, {30, 2, 11}, {24, 3, 13},  // too small a cell keeps 2m + 7
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, CellSizeForPixelsPerInch(c.ppi, c.margin)) << c.ppi << " ppi";
}

TEST(ColorGrid, LayOutWithBothBoxes) {
    ColorGrid grid = LaidOut(true, true);
    // th = 13 + 4m + 2 = 23; the grid is 14 * 18 + 2m wide.
    EXPECT_EQ((CRect{2, 2, 254, 27}), grid.defaultBoxRect());
    // Height before the box: 10 rows + 2m, then the default box's 2m + th + m.
    EXPECT_EQ((CRect{2, 213, 254, 238}), grid.moreColorsRect());
    EXPECT_EQ((CRect{100, 200, 356, 200 + 213 + 29}), grid.windowRect());
    EXPECT_EQ((CRect{2, 29, 20, 47}), grid.PlaceRect(0)) << "cells start below the default box";
    // Cell 139 is row 9, column 13: left is 2 + 13 * 18 = 236 and top is 29 + 9 * 18 = 191.
    EXPECT_EQ((CRect{236, 191, 254, 209}), grid.PlaceRect(139));
    EXPECT_EQ(grid.moreColorsRect(), grid.PlaceRect(CELL_MORE_COLORS));
    EXPECT_TRUE(grid.PlaceRect(CELL_NONE).IsRectEmpty());
    EXPECT_EQ(14, grid.columnCount());
    EXPECT_EQ(10, grid.rowCount());
}

TEST(ColorGrid, LayOutWithoutBoxesAndWithAWideText) {
    ColorGrid plain = LaidOut(false, false);
    EXPECT_EQ((CRect{100, 200, 356, 384}), plain.windowRect());
    EXPECT_EQ((CRect{2, 2, 20, 20}), plain.PlaceRect(0));
    EXPECT_TRUE(plain.PlaceRect(CELL_DEFAULT).IsRectEmpty()) << "no box, no rectangle";

    ColorGrid wide(kCell, kMargin, false, true);
    wide.LayOut({100, 200}, {}, {400, 13}, kScreen, 21);
    // The width is the text's 400 plus a margin on both sides, against 256 for the grid alone.
    EXPECT_EQ(404, wide.windowRect().Width()) << "the box's text is wider than the grid";
    EXPECT_EQ(402, wide.moreColorsRect().right);
}

TEST(ColorGrid, LayOutMovesOntoTheScreen) {
    // The popup is 256 x 242 with both boxes, below a picker 21 pixels high.
    const struct {
        // Past the right edge, left becomes 1280 - 256 = 1024. Past the bottom, the popup's lower
        // edge goes to the top of the picker, 800 - 21 = 779, which puts its own top at 779 - 242
        // = 537.
        CPoint origin;
        CRect expected;
        const char* why;
    } cases[] = {
        {{100, 200}, {100, 200, 356, 442}, "fits"},
        {{1200, 200}, {1024, 200, 1280, 442}, "past the right edge: shifted left"},
        {{-30, 200}, {0, 200, 256, 442}, "past the left edge: shifted right"},
        {{100, 800}, {100, 537, 356, 779}, "past the bottom: above the picker"},
        {{1200, 900}, {1024, 637, 1280, 879}, "bottom-right corner"},
        {{1024, 782}, {1024, 782, 1280, 1024}, "touches both edges exactly"},
    };
    for (const auto& c : cases) {
        ColorGrid grid = LaidOut(true, true, c.origin);
        EXPECT_EQ(c.expected, grid.windowRect()) << c.why;
    }
    ColorGrid wider(kCell, kMargin, true, true);
    // Lining up the right edges would give left = 200 - 256 = -56, so the limit at the left edge
    // has to win.
    wider.LayOut({10, 10}, kText, kText, {200, 1024}, 21);
    EXPECT_EQ(0, wider.windowRect().left) << "wider than the screen: the left edge wins";
}

TEST(ColorGrid, MouseAndTooltipPlaces) {
    ColorGrid grid = LaidOut(true, true);
    const struct {
        // The tooltip goes by the drawn cells, which start at y = 29, the mouse by rows that start
        // at 27. At y = 46 the mouse is in row (46 - 27) / 18 = 1, so cell 14, while the drawn
        // cell 0 reaches down to 47. At y = 10 the division -17 / 18 gives 0, not -1, hence cell 0
        // beside the default box.
        CPoint point;
        int mouse, tooltip;
        const char* why;
    } cases[] = {
        {{10, 10}, CELL_DEFAULT, CELL_NONE, "the default box"},
        {{5, 28}, CELL_DEFAULT, CELL_NONE, "the box answers two pixels below itself"},
        {{3, 10}, 0, CELL_NONE, "left of the box: the division toward zero gives row 0"},
        {{5, 46}, 14, 0, "the mouse's rows start one margin above the drawn ones"},
        {{23, 32}, 1, 1, ""},
        {{238, 193}, 139, 139, ""},
        {{100, 220}, CELL_MORE_COLORS, CELL_NONE, "the more-colours box"},
        {{100, 214}, CELL_NONE, CELL_NONE, "below the grid, above the box's shifted top"},
        {{300, 50}, CELL_NONE, CELL_NONE, "right of the grid"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Name(c.mouse), Name(grid.PlaceAtMouse(c.point))) << c.why;
        EXPECT_EQ(Name(c.tooltip), Name(grid.CellContaining(c.point))) << c.why;
    }
}

// Each walk starts at a place and presses keys one after another.
struct Walk {
    bool defaultBox, moreColors;
    int start;
    GridKey key;
    std::vector<int> places;  // where each press lands
    const char* why;
};

TEST(ColorGrid, KeyboardWalk) {
    using K = GridKey;
    const int M = CELL_MORE_COLORS, D = CELL_DEFAULT, N = CELL_NONE;
    // Cells and boxes form a ring: Down and Right leave the grid for the more-colours box, then
    // the default box, then cell 0, and Up and Left go the other way round. A box the grid lacks
    // is passed over. From 130 (row 9, column 4) Down finds no row 10 and goes to the box; the
    // column is not remembered, so the walk comes back in at cell 0.
    const Walk walks[] = {
        // Both boxes, as in the Event editor.
        {true, true, 130, K::Down, {M, D, 0, 14}, "from row 9 down to the boxes and back"},
        {true, true, 0, K::Up, {D, M, 139, 125}, "from cell 0 up"},
        {true, true, 139, K::Right, {M, D, 0, 1}, "past the last cell"},
        {true, true, 0, K::Left, {D, M, 139, 138}, "before the first cell"},
        {true, true, 14, K::Left, {13, 12}, "row start wraps to the previous row's end"},
        {true, true, 13, K::Right, {14}, "row end wraps to the next row"},
        {true, true, N, K::Down, {M}, "nothing highlighted: the fallback"},
        {true, true, N, K::Right, {M}, ""},
        {true, true, N, K::Up, {D}, ""},
        {true, true, N, K::Left, {D}, ""},
        // Only the more-colours box, as on the Style page.
        {false, true, M, K::Down, {0}, ""},
        {false, true, 0, K::Left, {M, 139}, ""},
        {false, true, 0, K::Up, {M, 139}, ""},
        {false, true, 135, K::Down, {M, 0}, ""},
        {false, true, D, K::Down, {M}, "a box that does not exist is nothing"},
        // No box at all.
        {false, false, 135, K::Down, {0, 14}, "the fallback is cell 0"},
        {false, false, 0, K::Up, {139}, ""},
        {false, false, 0, K::Left, {139}, ""},
        {false, false, 139, K::Right, {0}, ""},
        {false, false, N, K::Up, {139}, ""},
        {false, false, M, K::Down, {0}, ""},
        // Only the default box.
        {true, false, 130, K::Down, {D, 0}, ""},
        {true, false, D, K::Up, {139}, ""},
        {true, false, 0, K::Left, {D, 139}, ""},
    };
    for (const Walk& walk : walks) {
        ColorGrid grid = LaidOut(walk.defaultBox, walk.moreColors);
        int place = walk.start;
        for (size_t i = 0; i < walk.places.size(); ++i) {
            // Each press starts from the place the last one really returned, not from the expected
            // one, so after one wrong step the later failures of the same walk may only be its
            // consequences.
            place = grid.KeyTarget(place, walk.key);
            EXPECT_EQ(Name(walk.places[i]), Name(place))
                << "walk from " << Name(walk.start) << ", press " << i + 1
                << (walk.defaultBox ? ", default box" : "")
                << (walk.moreColors ? ", more box" : "") << " " << walk.why;
        }
    }
}

}  // namespace
