/*
 * Lays out the event editor as constant data: choice lists, one table of items that refers to
 * them, and the template that joins the table to the window's title, size and font. Nothing runs
 * here; whoever builds the dialog reads the template, and the dialog's own code finds each control
 * by its id. Positions are absolute, so the groups are stacked by hand: General ends at 4 + 112 =
 * 116 and Link starts at 121, Link ends at 191 and Repeat starts at 196. Making a group taller
 * means moving all that lies below it and raising the template's height.
 */
#include "resources/dialog_list.h"

namespace {

// Shared by the one-line edit boxes: text longer than the box scrolls sideways, and Tab stops
// there. Boxes that start disabled or are read-only add their flag to it. The description box
// spells out its own styles instead, because in a Win32 multi-line edit ES_AUTOHSCROLL turns word
// wrap off.
constexpr unsigned kEdit = ES_AUTOHSCROLL | WS_TABSTOP;

// Offered in a ComboList, which takes no typed text. A combo box reports its choice by position, 0
// for the web address and 1 for the page, so reordering changes what a stored or compared index
// means.
constexpr const char16_t* kLinkTypes[] = {u"External web address", u"Page in this project"};
// HTML's own target keywords, so they must not be translated or reworded. They fill a ComboEdit,
// where another frame's name can be typed as well.
constexpr const char16_t* kTargets[] = {u"_blank", u"_self", u"_parent", u"_top"};
// The weekday boxes and the day-of-month choices share the row at 227: "Mon" covers 60 to 98 and
// "On day" 60 to 104. They would overlap if one choice here showed both.
constexpr const char16_t* kRepeats[] = {u"Never", u"Daily", u"Weekly", u"Monthly", u"Yearly"};
// "last" is a choice of its own, not a fifth week: in a month with Mondays on 1, 8, 15, 22 and 29
// the 4th is the 22nd and the last the 29th, while with four Mondays both name the same day.
constexpr const char16_t* kWeekNumbers[] = {u"1st", u"2nd", u"3rd", u"4th", u"last"};
// Monday comes first, in the same order as the check boxes, whose ids count up from
// IDC_EVENT_REPEAT_MONDAY: Wednesday is position 2 here and id 5304 + 2 = 5306 there. Sunday's
// 5310 is directly followed by the id of "On day", so the run cannot grow.
constexpr const char16_t* kWeekdays[] = {u"Monday", u"Tuesday",  u"Wednesday", u"Thursday",
                                         u"Friday", u"Saturday", u"Sunday"};

// The page field (434) and "&Select..." (192) start hidden: the dialog hides them as it opens.

// clang-format off
constexpr DialogItem kItems[] = {
    {IDC_STATIC, DialogItemKind::GroupBox, u"General", {6, 4, 350, 112}, 0},
    {IDC_STATIC, DialogItemKind::Label, u"Start &date:", {12, 16, 38, 12}, 0},
    {IDC_EVENT_START_DATE, DialogItemKind::Edit, u"", {60, 16, 100, 12}, kEdit},
    {IDC_STATIC, DialogItemKind::Label, u"Start &time:", {190, 16, 52, 12}, 0},
    {IDC_EVENT_START_TIME, DialogItemKind::Edit, u"", {246, 16, 100, 12}, kEdit},
    {IDC_STATIC, DialogItemKind::Label, u"&End date:", {12, 34, 38, 12}, 0},
    {IDC_EVENT_END_DATE, DialogItemKind::Edit, u"", {60, 34, 100, 12}, kEdit},
    {IDC_STATIC, DialogItemKind::Label, u"End t&ime:", {190, 34, 53, 12}, 0},
    {IDC_EVENT_END_TIME, DialogItemKind::Edit, u"", {246, 34, 100, 12}, kEdit},
    {IDC_STATIC, DialogItemKind::Label, u"Na&me:", {12, 52, 38, 12}, 0},
    {IDC_EVENT_NAME, DialogItemKind::Edit, u"", {60, 52, 286, 12}, kEdit},
    {IDC_STATIC, DialogItemKind::Label, u"&Color:", {12, 70, 38, 12}, 0},
    {IDC_EVENT_COLOR, DialogItemKind::PushButton, u"Color", {60, 70, 100, 12}, WS_TABSTOP},
    {IDC_STATIC, DialogItemKind::Label, u"Alpha:", {190, 70, 23, 12}, WS_DISABLED},
    {IDC_EVENT_ALPHA, DialogItemKind::Edit, u"", {248, 70, 40, 12}, kEdit | WS_DISABLED},
    {IDC_EVENT_ALPHA_SPIN, DialogItemKind::UpDown, u"", {279, 70, 11, 14}, WS_DISABLED},
    // What a date box left with a date in another form says, and its ISO form to take.
    {IDC_EVENT_DATE_NOTE, DialogItemKind::Label, kEventDateHint, {12, 88, 246, 22}, 0},
    {IDC_EVENT_DATE_FIX, DialogItemKind::PushButton, u"Chan&ge", {262, 88, 84, 14}, WS_TABSTOP},

    {IDC_STATIC, DialogItemKind::GroupBox, u"Link", {6, 121, 350, 70}, 0},
    {IDC_STATIC, DialogItemKind::Label, u"&Link to:", {12, 134, 38, 12}, 0},
    {IDC_EVENT_LINK_TYPE, DialogItemKind::ComboList, u"", {60, 134, 100, 50}, WS_TABSTOP, kLinkTypes},
    {IDC_EVENT_LINK_LABEL, DialogItemKind::Label, kEventUrlLabel, {12, 152, 47, 12}, 0},
    {IDC_EVENT_URL, DialogItemKind::ComboEdit, u"", {60, 152, 286, 72}, CBS_AUTOHSCROLL | WS_TABSTOP},
    {IDC_EVENT_PAGE, DialogItemKind::Edit, u"", {60, 152, 231, 12}, kEdit | ES_READONLY},
    {IDC_EVENT_SELECT, DialogItemKind::PushButton, u"&Select...", {296, 152, 50, 14}, WS_TABSTOP},
    {IDC_EVENT_TARGET_LABEL, DialogItemKind::Label, u"Target:", {12, 170, 24, 12}, WS_DISABLED},
    {IDC_EVENT_TARGET, DialogItemKind::ComboEdit, u"", {60, 170, 100, 67}, CBS_AUTOHSCROLL | WS_TABSTOP | WS_DISABLED, kTargets},

    // Which rows show depends on the choice in Repeat; a rule the group cannot show is kept as
    // stored and named in the last label instead.
    {IDC_STATIC, DialogItemKind::GroupBox, u"Repeat", {6, 196, 350, 104}, 0},
    {IDC_STATIC, DialogItemKind::Label, u"&Repeat:", {12, 209, 38, 12}, 0},
    {IDC_EVENT_REPEAT, DialogItemKind::ComboList, u"", {60, 209, 100, 70}, WS_TABSTOP, kRepeats},
    {IDC_EVENT_REPEAT_EVERY_LABEL, DialogItemKind::Label, u"E&very:", {190, 209, 24, 12}, 0},
    {IDC_EVENT_REPEAT_INTERVAL, DialogItemKind::Edit, u"1", {218, 209, 24, 12}, kEdit},
    {IDC_EVENT_REPEAT_UNIT, DialogItemKind::Label, u"weeks", {246, 209, 60, 12}, 0},
    // One key for the row: seven letters more than the editor has to spare.
    {IDC_EVENT_REPEAT_DAYS_LABEL, DialogItemKind::Label, u"D&ays:", {12, 227, 44, 12}, 0},
    {IDC_EVENT_REPEAT_MONDAY, DialogItemKind::CheckBox, u"Mon", {60, 227, 38, 12}, WS_TABSTOP},
    {IDC_EVENT_REPEAT_MONDAY + 1, DialogItemKind::CheckBox, u"Tue", {100, 227, 38, 12}, WS_TABSTOP},
    {IDC_EVENT_REPEAT_MONDAY + 2, DialogItemKind::CheckBox, u"Wed", {140, 227, 38, 12}, WS_TABSTOP},
    {IDC_EVENT_REPEAT_MONDAY + 3, DialogItemKind::CheckBox, u"Thu", {180, 227, 38, 12}, WS_TABSTOP},
    {IDC_EVENT_REPEAT_MONDAY + 4, DialogItemKind::CheckBox, u"Fri", {220, 227, 38, 12}, WS_TABSTOP},
    {IDC_EVENT_REPEAT_MONDAY + 5, DialogItemKind::CheckBox, u"Sat", {260, 227, 38, 12}, WS_TABSTOP},
    {IDC_EVENT_REPEAT_MONDAY + 6, DialogItemKind::CheckBox, u"Sun", {300, 227, 38, 12}, WS_TABSTOP},
    {IDC_EVENT_REPEAT_ON_DAY, DialogItemKind::RadioButton, u"On da&y", {60, 227, 44, 12}, WS_TABSTOP | WS_GROUP},
    {IDC_EVENT_REPEAT_MONTH_DAY, DialogItemKind::Edit, u"", {106, 227, 24, 12}, kEdit},
    {IDC_EVENT_REPEAT_ON_WEEKDAY, DialogItemKind::RadioButton, u"On t&he", {150, 227, 40, 12}, WS_TABSTOP},
    {IDC_EVENT_REPEAT_WEEK_NUMBER, DialogItemKind::ComboList, u"", {192, 227, 40, 70}, WS_TABSTOP, kWeekNumbers},
    {IDC_EVENT_REPEAT_WEEKDAY, DialogItemKind::ComboList, u"", {236, 227, 70, 90}, WS_TABSTOP, kWeekdays},
    {IDC_EVENT_REPEAT_ENDS_LABEL, DialogItemKind::Label, u"Ends:", {12, 245, 38, 12}, 0},
    {IDC_EVENT_REPEAT_END_NEVER, DialogItemKind::RadioButton, u"&Never", {60, 245, 40, 12}, WS_TABSTOP | WS_GROUP},
    {IDC_EVENT_REPEAT_END_AFTER, DialogItemKind::RadioButton, u"A&fter", {104, 245, 32, 12}, WS_TABSTOP},
    {IDC_EVENT_REPEAT_COUNT, DialogItemKind::Edit, u"10", {138, 245, 24, 12}, kEdit},
    {IDC_EVENT_REPEAT_TIMES, DialogItemKind::Label, u"times", {166, 245, 24, 12}, 0},
    {IDC_EVENT_REPEAT_END_ON, DialogItemKind::RadioButton, u"&On", {196, 245, 26, 12}, WS_TABSTOP},
    {IDC_EVENT_REPEAT_UNTIL, DialogItemKind::Edit, u"", {224, 245, 70, 12}, kEdit},
    {IDC_EVENT_REPEAT_EXCEPT_LABEL, DialogItemKind::Label, u"E&xcept:", {12, 263, 44, 12}, 0},
    {IDC_EVENT_REPEAT_EXCEPT, DialogItemKind::Edit, u"", {60, 263, 286, 12}, kEdit},
    {IDC_EVENT_REPEAT_KEPT, DialogItemKind::Label, u"", {12, 281, 334, 12}, 0},

    // What the visitor reads in the event's details; the category box offers the categories
    // of the other events. The letters of Description, Location and Category are all taken by
    // the editor's other keys.
    {IDC_STATIC, DialogItemKind::GroupBox, u"Details", {6, 305, 350, 98}, 0},
    {IDC_STATIC, DialogItemKind::Label, u"Description:", {12, 318, 46, 12}, 0},
    {IDC_EVENT_DESCRIPTION, DialogItemKind::Edit, u"", {60, 318, 286, 40}, ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP},
    {IDC_STATIC, DialogItemKind::Label, u"Location:", {12, 364, 46, 12}, 0},
    {IDC_EVENT_LOCATION, DialogItemKind::Edit, u"", {60, 364, 286, 12}, kEdit},
    {IDC_STATIC, DialogItemKind::Label, u"Category:", {12, 382, 46, 12}, 0},
    {IDC_EVENT_CATEGORY, DialogItemKind::ComboEdit, u"", {60, 382, 140, 72}, CBS_AUTOHSCROLL | WS_TABSTOP},
    {IDC_EVENT_CANCELLED, DialogItemKind::CheckBox, u"Cancelled (sho&wn struck through)", {210, 382, 136, 12}, WS_TABSTOP},
    {IDOK, DialogItemKind::DefaultButton, u"OK", {251, 409, 50, 14}, WS_TABSTOP},
    {IDCANCEL, DialogItemKind::PushButton, u"Cancel", {306, 409, 50, 14}, WS_TABSTOP},
};
// clang-format on

}  // namespace

// The extern declaration in dialog_list.h gives this constant external linkage; without that
// include it would be private to its source file. In the table, WS_GROUP on "On day" and again on
// "Never" starts two separate radio groups, so choosing how a repeat ends leaves the monthly
// choice alone. A label's access key leads to the control after it, so the two must stay in order.
// Counting the "Page" label that can replace "URL", the keys use 21 different letters; B, J, K, Q
// and Z are left for new ones.
const DialogTemplate kEventDialog = {
    IDD_EVENT, u"Event", 363, 432, u"MS Sans Serif", 8, DS_MODALFRAME | WS_CAPTION | WS_SYSMENU,
    kItems};
