/*
 * Checks how controls are moved and stretched when a dialog changes size. AddResizeRecords reads a
 * map of ids and flags, asks the target for each control's rectangle and appends records;
 * UpdateResizeLayout works out new rectangles from those records, the initial size and the new
 * one, and hands them to the target. FakeDialog plays the window, so the results are plain
 * numbers. Records must be taken while the controls are at their initial places, since later
 * updates start from them and not from the current rectangles.
 */
#include "controls/resize_layout.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace {

// Controls as rectangles; counts what the layout does to them.
class FakeDialog : public ResizeTarget {
public:
    std::map<int, CRect> rects;
    std::map<int, int> invalidated;
    int moves = 0;
    int redraws = 0;

    // An id that is not in rects answers nothing, which is how the tests play a control the dialog
    // lacks.
    std::optional<CRect> ControlRect(int id) const override {
        auto it = rects.find(id);
        if (it == rects.end()) return std::nullopt;
        return it->second;
    }
    // Stores the new place, so a test reads the outcome from rects; moves tells a control left
    // alone from one moved to the same spot.
    void MoveControl(int id, const CRect& rect) override {
        rects[id] = rect;
        ++moves;
    }
    void InvalidateControl(int id) override { ++invalidated[id]; }
    void RedrawAll() override { ++redraws; }
};

constexpr int kTree = 1006, kOk = 1, kCancel = 2;

// The page picker: 300 x 254 dialog units at 6 x 13 pixels per 4 x 8 units.
struct PagePicker {
    FakeDialog dialog;
    std::vector<AfxResizeData> records;
    // 300 * 6 / 4 = 450 and 254 * 13 / 8 = 412.75, rounded to 413.
    CSize initial{450, 413};
    PagePicker() {
        dialog.rects = {{kTree, {11, 13, 439, 372}},
                        {kOk, {281, 380, 356, 403}},
                        {kCancel, {363, 380, 438, 403}},
                        {GRIP_CONTROL_ID, {435, 398, 450, 413}}};
        // The grip is not in the map, so its record is added by hand; AddResizeRecords appends,
        // which keeps it first.
        records.push_back({GRIP_CONTROL_ID,
                           RESIZE_MOVE_X | RESIZE_MOVE_Y | RESIZE_REPAINT | RESIZE_GRIP,
                           dialog.rects[GRIP_CONTROL_ID]});
        // The map is passed without a length, so RESIZE_MAP_END has to tell where it stops.
        static const ResizeMapEntry map[] = {
            {kTree, RESIZE_GROW_X | RESIZE_GROW_Y},
            {kOk, RESIZE_MOVE_X | RESIZE_MOVE_Y},
            {kCancel, RESIZE_MOVE_X | RESIZE_MOVE_Y},
            RESIZE_MAP_END,
        };
        AddResizeRecords(map, dialog, records);
    }
};

TEST(ResizeLayout, ThePagePickersMapGrowsTheTreeAndMovesTheButtons) {
    PagePicker picker;
    ASSERT_EQ(4u, picker.records.size());
    EXPECT_EQ(GRIP_CONTROL_ID, picker.records[0].controlId) << "the grip first";
    EXPECT_EQ(kTree, picker.records[1].controlId);

    // 100 wider and 50 taller: growing shifts just the right and bottom edges, 439 to 539 and 372
    // to 422, while moving shifts all four.
    UpdateResizeLayout(picker.records, picker.initial, 550, 463, picker.dialog);
    EXPECT_EQ((CRect{11, 13, 539, 422}), picker.dialog.rects[kTree]);
    EXPECT_EQ((CRect{381, 430, 456, 453}), picker.dialog.rects[kOk]);
    EXPECT_EQ((CRect{463, 430, 538, 453}), picker.dialog.rects[kCancel]);
    EXPECT_EQ((CRect{535, 448, 550, 463}), picker.dialog.rects[GRIP_CONTROL_ID]);
    EXPECT_EQ(1, picker.dialog.invalidated[GRIP_CONTROL_ID]) << "the grip repaints";
    EXPECT_EQ(0, picker.dialog.invalidated[kTree]);
    EXPECT_EQ(1, picker.dialog.redraws);

    // Going back must give the exact first rectangles, so rounding may not build up from one size
    // to the next.
    UpdateResizeLayout(picker.records, picker.initial, 450, 413, picker.dialog);
    for (const AfxResizeData& record : picker.records)
        EXPECT_EQ(record.initialRect, picker.dialog.rects[record.controlId])
            << "back to the template: " << record.controlId;
}

TEST(ResizeLayout, TheGroupOfTwoSideBySideControls) {
    FakeDialog dialog;
    dialog.rects = {{10, {0, 0, 100, 20}}, {11, {110, 0, 210, 20}}};
    const ResizeMapEntry map[] = {RESIZE_MAP_GROUP_BEGIN, {10, RESIZE_GROW_X},
                                  {11, RESIZE_GROW_X}, RESIZE_MAP_GROUP_END, RESIZE_MAP_END};
    std::vector<AfxResizeData> records;
    AddResizeRecords(map, dialog, records);
    ASSERT_EQ(2u, records.size());
    // The group's first record also carries the number of members, from bit 16 up; the second
    // keeps only its own flags.
    EXPECT_EQ(RESIZE_GROW_X | RESIZE_GROUP_BEGIN | 2u << 16, records[0].resizeFlags);
    EXPECT_EQ(RESIZE_GROW_X, records[1].resizeFlags);

    CSize initial{210, 20};
    // The group is 210 wide. The left edge of 11 goes to 110 * 420 / 210 = 220, and 10 ends the
    // old gap of 10 pixels before it instead of having its own right edge scaled to 200.
    UpdateResizeLayout(records, initial, 420, 20, dialog);
    EXPECT_EQ((CRect{0, 0, 210, 20}), dialog.rects[10]) << "ends the template's gap before B";
    EXPECT_EQ((CRect{220, 0, 420, 20}), dialog.rects[11]) << "both edges scaled by 420/210";
    UpdateResizeLayout(records, initial, 315, 20, dialog);
    EXPECT_EQ((CRect{0, 0, 155, 20}), dialog.rects[10]) << "110 * 315 / 210 = 165, less the gap";
    EXPECT_EQ((CRect{165, 0, 315, 20}), dialog.rects[11]);
    UpdateResizeLayout(records, initial, 210, 20, dialog);
    EXPECT_EQ((CRect{0, 0, 100, 20}), dialog.rects[10]);
    EXPECT_EQ((CRect{110, 0, 210, 20}), dialog.rects[11]);
}

TEST(ResizeLayout, GroupsShareInProportionAndRoundAsMulDiv) {
    FakeDialog dialog;
    // A stacked pair growing down, and a mover beside them.
    dialog.rects = {{20, {0, 0, 50, 33}}, {21, {0, 40, 50, 73}}, {22, {60, 10, 80, 20}}};
    const ResizeMapEntry map[] = {
        RESIZE_MAP_GROUP_BEGIN, {20, RESIZE_GROW_Y}, {21, RESIZE_GROW_Y},
        {22, RESIZE_MOVE_X | RESIZE_MOVE_Y}, RESIZE_MAP_GROUP_END, RESIZE_MAP_END};
    std::vector<AfxResizeData> records;
    AddResizeRecords(map, dialog, records);
    ASSERT_EQ(3u << 16, records[0].resizeFlags & 0x00FF0000u);
    // 40 * 84 / 73 is 46.03, so the lower control starts at 46 and the upper ends at 39. The
    // mover's top, 10 * 84 / 73 = 11.51, becomes 12, where cutting off the fraction would give 11.
    UpdateResizeLayout(records, {80, 73}, 80, 84, dialog);
    // Group 0..80 x 0..73; 11 more pixels of height: scale(v) = v * 84 / 73, rounded.
    EXPECT_EQ((CRect{0, 0, 50, 39}), dialog.rects[20]) << "46.03 - the gap of 7";
    EXPECT_EQ((CRect{0, 46, 50, 84}), dialog.rects[21]);
    EXPECT_EQ((CRect{60, 12, 80, 22}), dialog.rects[22]) << "moved to 11.5, keeping its size";
}

TEST(ResizeLayout, AGroupWithoutWidthMovesItsMembersByTheWholeChange) {
    FakeDialog dialog;
    dialog.rects = {{30, {5, 0, 5, 10}}, {31, {5, 20, 5, 30}}};
    const ResizeMapEntry map[] = {RESIZE_MAP_GROUP_BEGIN, {30, RESIZE_MOVE_X}, {31, RESIZE_MOVE_X},
                                  RESIZE_MAP_GROUP_END, RESIZE_MAP_END};
    std::vector<AfxResizeData> records;
    AddResizeRecords(map, dialog, records);
    // Both members span 5 to 5, so there is no width to scale by; the window grows from 10 to 17
    // and each x goes up by the full 7.
    UpdateResizeLayout(records, {10, 30}, 17, 30, dialog);
    EXPECT_EQ((CRect{12, 0, 12, 10}), dialog.rects[30]);
    EXPECT_EQ((CRect{12, 20, 12, 30}), dialog.rects[31]);
}

TEST(ResizeLayout, MapsWithMissingControlsAndMalformedGroups) {
    FakeDialog dialog;
    dialog.rects = {{40, {0, 0, 10, 10}}};
    const ResizeMapEntry missing[] = {{99, RESIZE_GROW_X}, {40, RESIZE_GROW_X}, {-1, 0x77},
                                      RESIZE_MAP_END, {41, RESIZE_GROW_X}};
    std::vector<AfxResizeData> records;
    AddResizeRecords(missing, dialog, records);
    ASSERT_EQ(1u, records.size()) << "a missing control and unknown markers are skipped; the end ends";
    EXPECT_EQ(40, records[0].controlId);

    const ResizeMapEntry noBegin[] = {{40, RESIZE_GROW_X}, RESIZE_MAP_GROUP_END, RESIZE_MAP_END};
    // A missing control alone is skipped, but a group left with no members is refused, just like
    // an end without a begin.
    const ResizeMapEntry onlyMissing[] = {RESIZE_MAP_GROUP_BEGIN, {99, RESIZE_GROW_X},
                                          RESIZE_MAP_GROUP_END, RESIZE_MAP_END};
    for (const ResizeMapEntry* map : {noBegin, onlyMissing}) {
        std::vector<AfxResizeData> more;
        EXPECT_THROW(AddResizeRecords(map, dialog, more), std::invalid_argument);
    }

    FakeDialog untouched;
    untouched.rects = {{50, {1, 2, 3, 4}}};
    // The window grows tenfold here, so only the empty flags keep the control still.
    UpdateResizeLayout({{50, 0, {1, 2, 3, 4}}}, {10, 10}, 100, 100, untouched);
    EXPECT_EQ(0, untouched.moves) << "a control without flags is not moved";
}

}  // namespace
