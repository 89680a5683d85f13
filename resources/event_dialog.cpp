#include "resources/dialog_list.h"

namespace {

constexpr unsigned kEdit = ES_AUTOHSCROLL | WS_TABSTOP;

constexpr const char16_t* kLinkTypes[] = {u"External web address", u"Page in this project"};
constexpr const char16_t* kTargets[] = {u"_blank", u"_self", u"_parent", u"_top"};

// The page field (434) and "&Select..." (192) start hidden: the dialog hides them as it opens.

// clang-format off
constexpr DialogItem kItems[] = {
    {IDC_STATIC, DialogItemKind::GroupBox, u"General", {6, 4, 350, 86}, 0},
    {IDC_STATIC, DialogItemKind::Label, u"Start date:", {12, 16, 38, 12}, 0},
    {IDC_EVENT_START_DATE, DialogItemKind::Edit, u"", {60, 16, 100, 12}, kEdit},
    {IDC_STATIC, DialogItemKind::Label, u"Start time:", {190, 16, 52, 12}, 0},
    {IDC_EVENT_START_TIME, DialogItemKind::Edit, u"", {246, 16, 100, 12}, kEdit},
    {IDC_STATIC, DialogItemKind::Label, u"End date:", {12, 34, 38, 12}, 0},
    {IDC_EVENT_END_DATE, DialogItemKind::Edit, u"", {60, 34, 100, 12}, kEdit},
    {IDC_STATIC, DialogItemKind::Label, u"End time:", {190, 34, 53, 12}, 0},
    {IDC_EVENT_END_TIME, DialogItemKind::Edit, u"", {246, 34, 100, 12}, kEdit},
    {IDC_STATIC, DialogItemKind::Label, u"Name:", {12, 52, 38, 12}, 0},
    {IDC_EVENT_NAME, DialogItemKind::Edit, u"", {60, 52, 286, 12}, kEdit},
    {IDC_STATIC, DialogItemKind::Label, u"Color:", {12, 70, 38, 12}, 0},
    {IDC_EVENT_COLOR, DialogItemKind::PushButton, u"Color", {60, 70, 100, 12}, WS_TABSTOP},
    {IDC_STATIC, DialogItemKind::Label, u"Alpha:", {190, 70, 23, 12}, WS_DISABLED},
    {IDC_EVENT_ALPHA, DialogItemKind::Edit, u"", {248, 70, 40, 12}, kEdit | WS_DISABLED},
    {IDC_EVENT_ALPHA_SPIN, DialogItemKind::UpDown, u"", {279, 70, 11, 14}, WS_DISABLED},

    {IDC_STATIC, DialogItemKind::GroupBox, u"Link", {6, 95, 350, 70}, 0},
    {IDC_STATIC, DialogItemKind::Label, u"Link to:", {12, 108, 38, 12}, 0},
    {IDC_EVENT_LINK_TYPE, DialogItemKind::ComboList, u"", {60, 108, 100, 50}, WS_TABSTOP, kLinkTypes},
    {IDC_EVENT_LINK_LABEL, DialogItemKind::Label, u"URL:", {12, 126, 47, 12}, 0},
    {IDC_EVENT_URL, DialogItemKind::ComboEdit, u"", {60, 126, 286, 72}, CBS_AUTOHSCROLL | WS_TABSTOP},
    {IDC_EVENT_PAGE, DialogItemKind::Edit, u"", {60, 126, 231, 12}, kEdit | ES_READONLY},
    {IDC_EVENT_SELECT, DialogItemKind::PushButton, u"&Select...", {296, 126, 50, 14}, WS_TABSTOP},
    {IDC_EVENT_TARGET_LABEL, DialogItemKind::Label, u"Target:", {12, 144, 24, 12}, WS_DISABLED},
    {IDC_EVENT_TARGET, DialogItemKind::ComboEdit, u"", {60, 144, 100, 67}, CBS_AUTOHSCROLL | WS_TABSTOP | WS_DISABLED, kTargets},
    {IDOK, DialogItemKind::DefaultButton, u"OK", {251, 172, 50, 14}, WS_TABSTOP},
    {IDCANCEL, DialogItemKind::PushButton, u"Cancel", {306, 172, 50, 14}, WS_TABSTOP},
};
// clang-format on

}  // namespace

const DialogTemplate kEventDialog = {IDD_EVENT, u"Event", 363, 195, u"MS Sans Serif", 8,
                                     DS_MODALFRAME | WS_CAPTION | WS_SYSMENU, kItems};
