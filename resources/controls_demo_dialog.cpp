/*
 * Describes the controls demo window purely as data: a table of items, and the template that joins
 * it to the window's title, size, font and styles.
 */
#include "resources/dialog_list.h"

namespace {

// Each rectangle is x, y, width, height. A label sits two units below the top of the control it
// names, 9 against 7 in the first row, to line up the texts.
constexpr DialogItem kItems[] = {
    {1100, DialogItemKind::Label, u"Event colour:", {7, 9, 60, 8}, 0},
    {IDC_DEMO_EVENT_COLOR, DialogItemKind::PushButton, u"Color", {70, 7, 85, 12}, WS_TABSTOP},
    {1102, DialogItemKind::Label, u"Border colour:", {7, 27, 60, 8}, 0},
    {IDC_DEMO_BORDER_COLOR, DialogItemKind::PushButton, u"Border", {70, 25, 85, 12}, WS_TABSTOP},
    {1104, DialogItemKind::Label, u"Font family:", {7, 45, 60, 8}, 0},
    {IDC_DEMO_FONT, DialogItemKind::ComboList, u"", {70, 43, 120, 100}, CBS_SORT | WS_TABSTOP},
    {1106, DialogItemKind::Label, u"URL:", {7, 63, 60, 8}, 0},
    {IDC_DEMO_URL, DialogItemKind::ComboEdit, u"", {70, 61, 170, 72},
     CBS_AUTOHSCROLL | WS_TABSTOP},
    {IDC_DEMO_REMEMBER, DialogItemKind::PushButton, u"&Remember", {245, 60, 50, 14},
     WS_TABSTOP},
    {IDC_DEMO_MESSAGES_GROUP, DialogItemKind::GroupBox, u"Messages", {7, 80, 288, 74}, 0},
    {IDC_DEMO_MESSAGES, DialogItemKind::Edit, u"", {13, 91, 276, 57},
     ES_MULTILINE | ES_READONLY | WS_VSCROLL},
    {IDCANCEL, DialogItemKind::PushButton, u"Close", {245, 160, 50, 14}, WS_TABSTOP},
};

}  // namespace

// The items end at 295 across (245 + 50) and 174 down (160 + 14), which leaves a margin of 7 in
// 302 by 181.
const DialogTemplate kControlsDemoDialog = {
    IDD_CONTROLS_DEMO, u"Dayloom controls", 302, 181, u"MS Sans Serif", 8,
    DS_MODALFRAME | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX, kItems};
