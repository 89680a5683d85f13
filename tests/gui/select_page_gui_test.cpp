/*
 * Drives the page picker with clicks and keys and checks the tree it builds from a site outline,
 * the page it hands back and the item it remembers between runs. Run lends the fixture's outline
 * to a picker and plays a test's steps while the dialog is modal; what was chosen is read from the
 * picker after that. Lines turns the tree into text for comparing, and Item finds a tree item by
 * its position, which the click helpers then aim at. The profile entry LastExpanded is shared by
 * the dialog and the tests, so it is written before a dialog opens.
 */
#include "ui/select_page_dialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcscreen.h>
#include <wx/treectrl.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/application_profile.h"
#include "resources/dialog_list.h"
#include "site/xml_document.h"
#include "tests/support/calendar_sheet.h"
#include "tests/support/gui_app.h"
#include "tests/support/gui_input.h"
#include "ui/page_links.h"

namespace {

std::string Utf8(const wxString& text) { return text.utf8_string(); }

// The outline of the tests: the usual two items, a page written in capitals, an element of
// another name with a page inside it, and a second folder named Blog.
constexpr const char16_t* kOutline =
    u"<site><folder name=\"Blog\"><page name=\"First post\" url=\"./first-post.html\"/></folder>"
    u"<page name=\"Home\" url=\"./index.html\"/><PAGE name=\"X\" url=\"./x.html\"/>"
    u"<item name=\"Y\"><page name=\"Z\" url=\"./z.html\"/></item>"
    u"<folder name=\"blog\"><page name=\"Second post\" url=\"./second-post.html\"/></folder>"
    u"</site>";

// The tree as lines "indent text image", pre-order, with "+" after an expanded item.
std::vector<std::string> Lines(wxTreeCtrl* tree) {
    std::vector<std::string> lines;
    // A std::function, because the lambda has to call itself by name. It refers to itself and to
    // the locals by reference, which holds as it does not outlive this call.
    std::function<void(wxTreeItemId, int)> walk = [&](wxTreeItemId item, int depth) {
        // Two spaces a level: First post, at depth 2 inside Blog, becomes "    First post 1".
        std::string line(static_cast<size_t>(depth) * 2, ' ');
        line += Utf8(tree->GetItemText(item)) + " " + std::to_string(tree->GetItemImage(item));
        if (tree->IsExpanded(item)) line += " +";
        lines.push_back(line);
        // Each level of the recursion needs its own cookie; a shared one would lose the place
        // among the siblings while a child's children are walked.
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk();
             child = tree->GetNextChild(item, cookie))
            walk(child, depth + 1);
    };
    walk(tree->GetRootItem(), 0);
    return lines;
}

// Follows zero-based child positions down from the root: {} is the root itself, {0, 0} the first
// child of its first child. The path must exist in the tree; collapsed items are found too.
wxTreeItemId Item(wxTreeCtrl* tree, const std::vector<int>& path) {
    wxTreeItemId item = tree->GetRootItem();
    for (int index : path) {
        wxTreeItemIdValue cookie;
        item = tree->GetFirstChild(item, cookie);
        // item is already the child here, so its siblings are asked for through its parent, with
        // the cookie that GetFirstChild began.
        for (int i = 0; i < index; ++i)
            item = tree->GetNextChild(tree->GetItemParent(item), cookie);
    }
    return item;
}

// Aims at the middle of the item's text. An item scrolled away or inside a collapsed folder has no
// rectangle, so its folder must be opened first. The assertion leaves this helper only; the
// calling steps go on.
void DoubleClickItem(wxTreeCtrl* tree, wxTreeItemId item) {
    wxRect rect;
    ASSERT_TRUE(tree->GetBoundingRect(item, rect, true));
    DoubleClickAt(tree, rect.x + rect.width / 2, rect.y + rect.height / 2);
}

void ClickItem(wxTreeCtrl* tree, wxTreeItemId item) {
    wxRect rect;
    ASSERT_TRUE(tree->GetBoundingRect(item, rect, true));
    ClickAt(tree, rect.x + rect.width / 2, rect.y + rect.height / 2);
}

class SelectPageTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        outline_.Load(kOutline);
        // Rewritten before each test, so that an item expanded in an earlier one does not open
        // here and change the expected tree.
        WriteProfileString(u"Settings", u"LastExpanded", u"");
    }

    // Returns the dialog's result. The steps have to end the dialog themselves, by OK, Cancel or a
    // double click on a page, as DoModal returns once it is closed.
    int Run(CSelectPageDlg& picker, const std::function<void(CSelectPageDlg*)>& steps) {
        picker.siteStructure = &outline_;
        // Set up before DoModal, which blocks until the dialog ends: the steps run from inside it.
        ModalDriver driver([&](wxDialog*) { steps(&picker); });
        return picker.DoModal();
    }

    // Belongs to the fixture and so outlives the picker of each test, which keeps a pointer to it.
    CXmlDocument outline_;
};

TEST_F(SelectPageTest, ShowsFoldersAndPagesUnderWebSite) {
    CSelectPageDlg picker;
    Run(picker, [&](CSelectPageDlg* dialog) {
        wxTreeCtrl* tree = dialog->GetPageTree();
        // Image 0 stands for the root, 1 for a page and 2 for a folder. X comes from the PAGE
        // element, so element names match whatever their case.
        EXPECT_EQ((std::vector<std::string>{"Web Site 0 +", "  Blog 2", "    First post 1",
                                            "  Home 1", "  X 1", "  blog 2", "    Second post 1"}),
                  Lines(tree))
            << "other elements are left out with what they hold";
        EXPECT_FALSE(dialog->GetSelectedItem().IsOk()) << "nothing is selected";
        int width = 0, height = 0;
        dialog->GetIconList().GetSize(0, width, height);
        // The expected side is worked out from the screen's resolution, so the test holds on
        // displays of different density.
        const int side = PickerIconSize(wxScreenDC().GetPPI().x);
        EXPECT_EQ(side, width);
        EXPECT_EQ(side, height);
        EXPECT_EQ(3, dialog->GetIconList().GetImageCount());
        PressCancel(dialog);
    });
    EXPECT_EQ(nullptr, picker.selectedElement);
}

TEST_F(SelectPageTest, APreselectedPageIsSelectedWhateverItsCase) {
    CSelectPageDlg picker;
    picker.preselectName = u"home";
    int result = Run(picker, [&](CSelectPageDlg* dialog) {
        wxTreeCtrl* tree = dialog->GetPageTree();
        EXPECT_EQ("Home", Utf8(tree->GetItemText(tree->GetSelection())));
        PressOk(dialog);
    });
    EXPECT_EQ(IDOK, result);
    ASSERT_NE(nullptr, picker.selectedElement);
    EXPECT_EQ(CString(u"./index.html"), picker.selectedElement->GetAttribute(u"url"));
}

TEST_F(SelectPageTest, WithoutAPageToSelectTheRememberedItemOpens) {
    // The prompt text counts as no page. "BLOG" fits both Blog and blog, and the first one opens;
    // "Second post" is a page, so the folder around it opens; "Gone" fits nothing and the tree
    // stays as built.
    const struct {
        const char16_t* preselect;
        const char16_t* remembered;
        std::vector<std::string> lines;
    } cases[] = {
        {kChoosePagePrompt, u"BLOG",
         {"Web Site 0 +", "  Blog 2 +", "    First post 1", "  Home 1", "  X 1", "  blog 2",
          "    Second post 1"}},
        // Brought into view: its folder opens.
        {u"", u"Second post",
         {"Web Site 0 +", "  Blog 2", "    First post 1", "  Home 1", "  X 1", "  blog 2 +",
          "    Second post 1"}},
        {u"", u"Gone",
         {"Web Site 0 +", "  Blog 2", "    First post 1", "  Home 1", "  X 1", "  blog 2",
          "    Second post 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CString(c.remembered).ToUtf8());
        WriteProfileString(u"Settings", u"LastExpanded", c.remembered);
        CSelectPageDlg picker;
        picker.preselectName = c.preselect;
        Run(picker, [&](CSelectPageDlg* dialog) {
            wxTreeCtrl* tree = dialog->GetPageTree();
            EXPECT_EQ(c.lines, Lines(tree));
            // Opening the remembered item must not select it, or OK would be offered for something
            // the user never picked.
            EXPECT_FALSE(dialog->GetSelectedItem().IsOk());
            EXPECT_FALSE(dialog->FindWindow(wxID_OK)->IsEnabled())
                << "OK would do nothing without a page";
            PressCancel(dialog);
        });
        EXPECT_EQ(nullptr, picker.selectedElement);
    }
}

TEST_F(SelectPageTest, ExpandingAnItemRemembersIt) {
    CSelectPageDlg picker;
    Run(picker, [&](CSelectPageDlg* dialog) {
        wxTreeCtrl* tree = dialog->GetPageTree();
        // Blog, Home, X and blog take positions 0 to 3, since the item element has no place in the
        // tree. {3} is thus the second folder, and its small b tells it from the first in the
        // stored value.
        tree->Expand(Item(tree, {3}));
        EXPECT_EQ(CString(u"blog"), GetProfileString(u"Settings", u"LastExpanded"));
        tree->Collapse(Item(tree, {3}));
        EXPECT_EQ(CString(u"blog"), GetProfileString(u"Settings", u"LastExpanded"))
            << "collapsing writes nothing";
        // Selected before it is expanded: the order is what this step tests. Had the expanding
        // been remembered, the entry would now read "Blog".
        tree->SelectItem(Item(tree, {0}));
        tree->Expand(Item(tree, {0}));
        EXPECT_EQ(CString(u"blog"), GetProfileString(u"Settings", u"LastExpanded"))
            << "the selected item's expanding is not remembered";
        PressCancel(dialog);
    });
}

TEST_F(SelectPageTest, FoldersCannotBeChosen) {
    CSelectPageDlg picker;
    int result = Run(picker, [&](CSelectPageDlg* dialog) {
        wxTreeCtrl* tree = dialog->GetPageTree();
        wxWindow* ok = dialog->FindWindow(wxID_OK);
        EXPECT_FALSE(ok->IsEnabled()) << "nothing selected yet";
        ClickItem(tree, Item(tree, {0}));
        EXPECT_FALSE(ok->IsEnabled()) << "a folder is no page to choose";
        // Also prepares the last step: First post can be clicked only while Blog is open.
        DoubleClickItem(tree, Item(tree, {0}));
        EXPECT_TRUE(dialog->IsModal()) << "a double click on a folder only opens it";
        EXPECT_TRUE(tree->IsExpanded(Item(tree, {0})));
        ClickItem(tree, Item(tree, {1}));
        EXPECT_TRUE(ok->IsEnabled()) << "a page enables OK";
        ClickItem(tree, Item(tree, {}));
        EXPECT_FALSE(ok->IsEnabled()) << "nor is Web Site";
        PressKey(WXK_RETURN);
        EXPECT_TRUE(dialog->IsModal()) << "Enter on Web Site does not end the dialog";
        // Ends the dialog as OK does, with no button pressed, which is why Run returns IDOK.
        DoubleClickItem(tree, Item(tree, {0, 0}));
    });
    EXPECT_EQ(IDOK, result);
    ASSERT_NE(nullptr, picker.selectedElement);
    EXPECT_EQ(CString(u"First post"), picker.selectedElement->GetAttribute(u"name"));
}

TEST_F(SelectPageTest, TheTreeGrowsWithTheDialog) {
    CSelectPageDlg picker;
    Run(picker, [&](CSelectPageDlg* dialog) {
        wxWindow* tree = dialog->GetPageTree();
        wxWindow* ok = dialog->FindWindow(wxID_OK);
        wxWindow* cancel = dialog->FindWindow(wxID_CANCEL);
        // Copies taken before the resize; each later rectangle is compared with these.
        const wxRect treeBefore = tree->GetRect(), okBefore = ok->GetRect(),
                     cancelBefore = cancel->GetRect();
        const wxSize size = dialog->GetClientSize();
        EXPECT_EQ(size, dialog->GetMinClientSize()) << "it cannot be made smaller than it opened";
        // The new size may arrive only after events have been handled, hence the waiting below
        // before anything is measured.
        dialog->SetClientSize(size.x + 100, size.y + 50);
        ASSERT_TRUE(
            PumpUntil([&] { return dialog->GetClientSize() == wxSize(size.x + 100, size.y + 50); }));
        PumpUntil([&] { return tree->GetSize() == treeBefore.GetSize() + wxSize(100, 50); });
        // The tree keeps its corner and takes up the whole 100 by 50, while the buttons move by as
        // much and keep their size.
        EXPECT_EQ(wxRect(treeBefore.GetPosition(), treeBefore.GetSize() + wxSize(100, 50)),
                  tree->GetRect());
        EXPECT_EQ(wxRect(okBefore.GetPosition() + wxPoint(100, 50), okBefore.GetSize()),
                  ok->GetRect());
        EXPECT_EQ(wxRect(cancelBefore.GetPosition() + wxPoint(100, 50), cancelBefore.GetSize()),
                  cancel->GetRect());
        dialog->SetClientSize(size);
        ASSERT_TRUE(PumpUntil([&] { return dialog->GetClientSize() == size; }));
        PumpUntil([&] { return tree->GetRect() == treeBefore; });
        EXPECT_EQ(treeBefore, tree->GetRect());
        PressCancel(dialog);
    });
}

// Also the user guide's picture.
TEST_F(SelectPageTest, EverythingIsInSight) {
    // Replaces the outline from SetUp, before Run passes it to the picker.
    outline_.Load(
        u"<site><page name=\"Home\" url=\"./index.html\"/><folder name=\"Blog\">"
        u"<page name=\"First post\" url=\"./blog/first-post.html\"/>"
        u"<page name=\"Summer party\" url=\"./blog/summer-party.html\"/></folder>"
        u"<folder name=\"Club\"><page name=\"Members\" url=\"./club/members.html\"/></folder>"
        u"<page name=\"Events\" url=\"./events.html\"/>"
        u"<page name=\"Contact\" url=\"./contact.html\"/></site>");
    CSelectPageDlg picker;
    picker.preselectName = u"Summer party";
    Run(picker, [&](CSelectPageDlg* dialog) {
        // Home comes first in this outline, so {1} is Blog, the folder that holds the preselected
        // page.
        dialog->GetPageTree()->Expand(Item(dialog->GetPageTree(), {1}));
        ExpectEverythingInSight(dialog);
        MovePointerAway();
        SaveScreenshot(dialog, "page-picker");
        PressCancel(dialog);
    });
}

}  // namespace
