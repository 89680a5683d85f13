/*
 * Drives a resizable dialog, built from a template held in memory, and checks how its controls
 * follow its size. The fixture registers the template, creates and shows the dialog, then notes
 * the starting rectangle of the tree, both buttons and the grip. The tests either drag the grip
 * with a simulated mouse or hand a size change straight to the dialog, and compare the rectangles
 * with the noted ones. Window sizes change asynchronously, so checks after a drag pump events
 * until the expected size arrives.
 */
#include "controls/dialog_resize.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <map>

#include "controls/size_grip.h"
#include "tests/support/gui_app.h"

namespace {

constexpr int kTree = 1006;

// The page picker's template and map.
constexpr DialogItem kItems[] = {
    {kTree, DialogItemKind::Tree, u"Tree1", {7, 8, 285, 221},
     TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER},
    {IDOK, DialogItemKind::DefaultButton, u"OK", {187, 234, 50, 14}, WS_TABSTOP},
    {IDCANCEL, DialogItemKind::PushButton, u"Cancel", {242, 234, 50, 14}, WS_TABSTOP},
};
// The number 30031 appears three times and has to agree: here, in the constructor of
// PagePickerLike and as "#30031" in the fixture's resource entry.
constexpr DialogTemplate kTemplate = {
    30031, u"Select Page", 300, 254, u"MS Shell Dlg", 8,
    DS_MODALFRAME | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX, kItems};

// The using declarations make OnSizeChanged and SizeType public, so a test body can report a size
// change without a real window event.
class PagePickerLike : public CDialogResize {
public:
    PagePickerLike() : CDialogResize(30031) {}
    using CDialogResize::OnSizeChanged;
    using CDialogResize::SizeType;

protected:
    const ResizeMapEntry* GetResizeMap() const override {
        // Static because the caller gets a bare pointer to the table, which has to outlive this
        // call.
        static const ResizeMapEntry map[] = {
            {kTree, RESIZE_GROW_X | RESIZE_GROW_Y},
            {999, RESIZE_GROW_X},  // no such control
            {IDOK, RESIZE_MOVE_X | RESIZE_MOVE_Y},
            {IDCANCEL, RESIZE_MOVE_X | RESIZE_MOVE_Y},
            RESIZE_MAP_END,
        };
        return map;
    }
    bool OnInitDialog() override {
        CDialogResize::OnInitDialog();
        InitResizing(true, true, WS_CLIPCHILDREN | WS_THICKFRAME);
        auto* tree = dynamic_cast<wxTreeCtrl*>(GetDlgItem(kTree));
        wxTreeItemId root = tree->AddRoot("Web Site");
        // The inner AppendItem returns the Blog item, which becomes the parent of "First post".
        // The tree ends up as Web Site with Blog and Home below it, and First post below Blog.
        tree->AppendItem(tree->AppendItem(root, "Blog"), "First post");
        tree->AppendItem(root, "Home");
        tree->Expand(root);
        return true;
    }
};

class DialogResizeTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // A skipped or failed base set-up leaves dialog_ null, which TearDown checks before
        // destroying it.
        if (IsSkipped() || HasFatalFailure()) return;
        // Has to come before CreateFromTemplate, which needs the template to be findable by its
        // number.
        RegisterResourceTable(table_);
        dialog_ = new PagePickerLike;
        ASSERT_TRUE(dialog_->CreateFromTemplate());
        dialog_->Move(100, 100);
        ASSERT_TRUE(ShowAndWait(dialog_));
        // Taken once the dialog is on show. GetRect is relative to the parent, so these values do
        // not depend on where the dialog stands on the screen.
        for (int id : {kTree, IDOK, IDCANCEL, GRIP_CONTROL_ID})
            initial_[id] = dialog_->GetDlgItem(id)->GetRect();
    }
    void TearDown() override {
        if (dialog_) dialog_->Destroy();
        // Destroy on a top-level window only queues the deletion. Pumping lets it happen while the
        // resource table is still registered.
        Pump();
        UnregisterResourceTable(table_);
    }
    // Drags the grip by (dx, dy) with the mouse.
    void DragGrip(int dx, int dy) {
        wxRect grip = dialog_->GetGripWindow()->GetScreenRect();
        // The middle of the grip in screen coordinates, which is what the mouse simulator takes.
        wxPoint from(grip.x + grip.width / 2, grip.y + grip.height / 2);
        wxUIActionSimulator mouse;
        mouse.MouseMove(from);
        Pump();
        mouse.MouseDown();
        // The press has to be handled before the pointer moves, or the motion would not count as a
        // drag.
        Pump();
        // Each step once the window has taken it (a window manager resizes in its own time);
        // a step below the smallest size is never taken, and the wait for it ends unmet.
        // The size the display has given the window, not the one asked for.
        auto shown = [this] {
            GdkWindow* window = gtk_widget_get_window(static_cast<GtkWidget*>(dialog_->GetHandle()));
            return wxSize(gdk_window_get_width(window), gdk_window_get_height(window));
        };
        const wxSize start = shown();
        // Half the distance first, then all of it: (100, 50) moves to (50, 25) and then to (100,
        // 50). Both targets are measured from the starting point, so the steps do not add up and
        // the rounding of an odd half is gone after the second.
        for (int part : {2, 1}) {
            mouse.MouseMove(from + wxPoint(dx / part, dy / part));
            PumpUntil([&] { return shown() == start + wxSize(dx / part, dy / part); }, 1000);
        }
        mouse.MouseUp();
        Pump();
    }
    wxRect Rect(int id) const { return dialog_->GetDlgItem(id)->GetRect(); }

    // table_ is a view of entries_ and not a copy, so entries_ is declared first and the table is
    // unregistered before the fixture goes away.
    const ResourceEntry entries_[1] = {DialogResourceEntry(u"#30031", kTemplate)};
    std::span<const ResourceEntry> table_{entries_};
    PagePickerLike* dialog_ = nullptr;
    std::map<int, wxRect> initial_;
};

TEST_F(DialogResizeTest, RecordsTheTemplateAndTheGrip) {
    EXPECT_TRUE(dialog_->HasGrip());
    // The map's entry for control 999 gets no record, since the dialog has no such control. The
    // grip's record comes first, ahead of those from the map.
    ASSERT_EQ(4u, dialog_->GetResizeData().size()) << "the grip and three controls";
    EXPECT_EQ(GRIP_CONTROL_ID, dialog_->GetResizeData()[0].controlId);
    EXPECT_EQ(0x401Cu, dialog_->GetResizeData()[0].resizeFlags);
    wxSize client = dialog_->GetClientSize();
    EXPECT_EQ((CSize{client.x, client.y}), dialog_->GetInitialClientSize());
    wxRect grip = initial_[GRIP_CONTROL_ID];
    // GetRight is the last column inside the rectangle, x + width - 1. A grip at x 435 and 15 wide
    // gives 449, so adding 1 matches a client width of 450.
    EXPECT_EQ(client.x, grip.GetRight() + 1) << "in the bottom-right corner";
    EXPECT_EQ(client.y, grip.GetBottom() + 1);
    EXPECT_EQ(CSizeGrip::StandardSize(), grip.GetSize());
    // Under a window manager the frame is measured after the records were made: the smallest
    // size grows by it.
    wxSize outer = dialog_->GetSize();
    EXPECT_EQ((CSize{outer.x, outer.y}), dialog_->GetMinTrackSize());
    EXPECT_TRUE(dialog_->HasFlag(wxRESIZE_BORDER));
}

TEST_F(DialogResizeTest, DraggingTheGripGrowsTheTreeAndMovesTheButtons) {
    wxSize before = dialog_->GetClientSize();
    DragGrip(100, 50);
    ASSERT_TRUE(PumpUntil([&] { return dialog_->GetClientSize() == before + wxSize(100, 50); }))
        << dialog_->GetClientSize().x << "x" << dialog_->GetClientSize().y;
    // The controls can be laid out later than the client size changes. The result is ignored
    // because the checks below report a tree that did not grow.
    PumpUntil([&] { return Rect(kTree).GetSize() == initial_[kTree].GetSize() + wxSize(100, 50); });
    wxRect tree = Rect(kTree);
    EXPECT_EQ(initial_[kTree].GetTopLeft(), tree.GetTopLeft());
    EXPECT_EQ(initial_[kTree].GetSize() + wxSize(100, 50), tree.GetSize());
    for (int id : {IDOK, IDCANCEL, GRIP_CONTROL_ID}) {
        EXPECT_EQ(initial_[id].GetTopLeft() + wxPoint(100, 50), Rect(id).GetTopLeft()) << id;
        EXPECT_EQ(initial_[id].GetSize(), Rect(id).GetSize()) << id;
    }
    SaveScreenshot(dialog_, "dialog_resize_grown");

    // DragGrip looks up the grip's position on every call, so this drag starts from the corner the
    // first one left it in.
    DragGrip(-100, -50);
    ASSERT_TRUE(PumpUntil([&] { return dialog_->GetClientSize() == before; }))
        << dialog_->GetClientSize().x << "x" << dialog_->GetClientSize().y;
    PumpUntil([&] { return Rect(kTree) == initial_[kTree]; });
    for (const auto& [id, rect] : initial_) EXPECT_EQ(rect, Rect(id)) << "back to the template: " << id;
}

TEST_F(DialogResizeTest, CannotBeDraggedSmallerThanItsFirstSize) {
    wxSize before = dialog_->GetSize();
    // Both steps, (-75, -60) and (-150, -120), ask for less than the smallest size, so both waits
    // inside DragGrip run out before the button is released.
    DragGrip(-150, -120);
    EXPECT_EQ(before, dialog_->GetSize());
    for (const auto& [id, rect] : initial_) EXPECT_EQ(rect, Rect(id)) << id;
}

TEST_F(DialogResizeTest, MaximisingHidesTheGripAndMinimisingLaysOutNothing) {
    using Type = PagePickerLike::SizeType;
    wxSize client = dialog_->GetClientSize();
    // The client size stays the same here and in the next call, so only the size type can account
    // for the grip hiding and coming back.
    dialog_->OnSizeChanged(Type::Maximized, client.x, client.y);
    EXPECT_FALSE(dialog_->GetGripWindow()->IsShown());
    dialog_->OnSizeChanged(Type::Restored, client.x, client.y);
    EXPECT_TRUE(dialog_->GetGripWindow()->IsShown());
    // Laying out for 20 by 20 would shrink the tree, so its unchanged rectangle shows that the
    // size was ignored.
    dialog_->OnSizeChanged(Type::Minimized, 20, 20);
    EXPECT_EQ(initial_[kTree], Rect(kTree)) << "a minimised dialog keeps its layout";
    EXPECT_TRUE(dialog_->GetGripWindow()->IsShown());
}

}  // namespace
