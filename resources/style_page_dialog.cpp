/*
 * Lays out a page of appearance settings as static data, in four group boxes with up to two
 * columns: labels at 12 and 312, their fields at 80 and 398. The labels share IDC_STATIC, while
 * each field has an id of its own; captions such as "Background" and "Event" repeat, so a colour
 * button can only be told apart by its id. No & letter is used twice on the page, so a new label
 * needs a free one. The two font size lists have no items here and start empty.
 */
#include "resources/dialog_list.h"

namespace {

// Each colour is a push button that the page makes a colour picker; its caption is not shown.
constexpr unsigned kBox = WS_TABSTOP;

// The font list starts with an empty entry (the installed families follow, sorted after it).
constexpr const char16_t* kFontItems[] = {u""};
// The position in the list equals the flag's value, 0 for false and 1 for true. Both lists that
// use it leave out CBS_SORT, so the order given here is the order shown.
constexpr const char16_t* kFlagItems[] = {u"false", u"true"};

// clang-format off
constexpr DialogItem kItems[] = {
    {IDC_STATIC, DialogItemKind::GroupBox, u"General", {6, 4, 550, 86}, 0},
    {IDC_STATIC, DialogItemKind::Label, u"&Font family:", {12, 16, 53, 12}, 0},
    // Wide enough for what draws a family that is not installed: "Arial (drawn as Liberation Sans)".
    {IDC_STYLE_FONT_FAMILY, DialogItemKind::ComboList, u"", {80, 16, 200, 70}, CBS_SORT | kBox, kFontItems},
    {IDC_STATIC, DialogItemKind::Label, u"Font &size:", {312, 16, 42, 12}, 0},
    {IDC_STYLE_FONT_SIZE, DialogItemKind::ComboList, u"", {398, 16, 48, 70}, kBox},
    {IDC_STATIC, DialogItemKind::Label, u"&Background:", {12, 34, 59, 12}, 0},
    {IDC_STYLE_BACKGROUND, DialogItemKind::PushButton, u"Background", {80, 34, 85, 12}, kBox},
    {IDC_STATIC, DialogItemKind::Label, u"Full &width:", {312, 34, 42, 12}, 0},
    {IDC_STYLE_FULL_WIDTH, DialogItemKind::ComboList, u"", {398, 34, 48, 37}, kBox, kFlagItems},
    {IDC_STATIC, DialogItemKind::Label, u"Border &color:", {12, 52, 53, 12}, 0},
    {IDC_STYLE_BORDER, DialogItemKind::PushButton, u"Border", {80, 52, 85, 12}, kBox},
    {IDC_STATIC, DialogItemKind::Label, u"&Natural height:", {312, 52, 61, 12}, 0},
    {IDC_STYLE_NATURAL_HEIGHT, DialogItemKind::ComboList, u"", {398, 52, 48, 37}, kBox, kFlagItems},
    {IDC_STATIC, DialogItemKind::Label, u"&Text:", {12, 70, 53, 12}, 0},
    {IDC_STYLE_TEXT, DialogItemKind::PushButton, u"Text", {80, 70, 85, 12}, kBox},

    {IDC_STATIC, DialogItemKind::GroupBox, u"Header", {6, 94, 550, 32}, 0},
    {IDC_STATIC, DialogItemKind::Label, u"T&ext", {12, 106, 59, 12}, 0},
    {IDC_STYLE_TITLE, DialogItemKind::PushButton, u"Text", {80, 106, 85, 12}, kBox},
    {IDC_STATIC, DialogItemKind::Label, u"Font si&ze:", {312, 106, 42, 12}, 0},
    {IDC_STYLE_TITLE_FONT_SIZE, DialogItemKind::ComboList, u"", {398, 106, 48, 70}, kBox},

    {IDC_STATIC, DialogItemKind::GroupBox, u"Events", {6, 130, 550, 50}, 0},
    {IDC_STATIC, DialogItemKind::Label, u"Bac&kground:", {12, 142, 59, 12}, 0},
    {IDC_STYLE_EVENT_BACKGROUND, DialogItemKind::PushButton, u"Event", {80, 142, 85, 12}, kBox},
    {IDC_STATIC, DialogItemKind::Label, u"Toda&y:", {312, 142, 59, 12}, 0},
    {IDC_STYLE_TODAY, DialogItemKind::PushButton, u"Event", {398, 142, 85, 12}, kBox},
    {IDC_STATIC, DialogItemKind::Label, u"Te&xt:", {12, 160, 42, 12}, 0},
    {IDC_STYLE_EVENT_TEXT, DialogItemKind::PushButton, u"Event", {80, 160, 85, 12}, kBox},

    {IDC_STATIC, DialogItemKind::GroupBox, u"Buttons", {6, 184, 550, 50}, 0},
    {IDC_STATIC, DialogItemKind::Label, u"Back&ground:", {12, 196, 59, 12}, 0},
    {IDC_STYLE_BUTTON_BACKGROUND, DialogItemKind::PushButton, u"Background", {80, 196, 85, 12}, kBox},
    {IDC_STATIC, DialogItemKind::Label, u"Background - &hover:", {312, 196, 70, 12}, 0},
    {IDC_STYLE_BUTTON_HOVER, DialogItemKind::PushButton, u"Background", {398, 196, 85, 12}, kBox},
    {IDC_STATIC, DialogItemKind::Label, u"Text:", {12, 214, 59, 12}, 0},
    {IDC_STYLE_BUTTON_TEXT, DialogItemKind::PushButton, u"Text", {80, 214, 85, 12}, kBox},
    {IDC_STYLE_ROUNDED, DialogItemKind::CheckBox, u"&Rounded Corners", {312, 214, 71, 10}, kBox},
};
// clang-format on

}  // namespace

// As wide as the General page, but lower: the last group box ends at 184 + 50 = 234 of 240 units.
// Rows within a group are 18 units apart and groups 4 units, so a row added to one group moves
// everything below it and the page height by 18.
const DialogTemplate kStylePageDialog = {IDD_STYLE_PAGE, u"Style", 562, 240, u"MS Sans Serif", 8,
                                         WS_CHILD | WS_CAPTION, kItems};
