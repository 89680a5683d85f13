/*
 * Lays out a resizable dialog with a tree of pages above OK and Cancel.
 */
#include "resources/dialog_list.h"

namespace {

constexpr DialogItem kItems[] = {
    {IDC_SELECT_PAGE_TREE, DialogItemKind::Tree, u"Tree1", {7, 8, 285, 221},
     TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER |
         WS_TABSTOP},
    {IDOK, DialogItemKind::DefaultButton, u"OK", {187, 234, 50, 14}, WS_TABSTOP},
    {IDCANCEL, DialogItemKind::PushButton, u"Cancel", {242, 234, 50, 14}, WS_TABSTOP},
};

}  // namespace

// The tree and Cancel both end at x 292, 8 units short of the width.
const DialogTemplate kSelectPageDialog = {
    IDD_SELECT_PAGE, u"Select Page", 300, 254, u"MS Shell Dlg", 8,
    DS_MODALFRAME | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX, kItems};
