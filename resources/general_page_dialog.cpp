/*
 * Lays out one settings page as static data: each item gives an id, a kind, a caption, a rectangle
 * and style bits, and the template at the end ties the list to the page's title, size and font.
 * The file, URL, MySQL, separator, table and event list controls overlap inside the Data source
 * group, so they can only be shown in sets, not all together. Order matters as well: by Win32
 * dialog convention Tab follows it, and a label's & letter moves the focus to the next field, so a
 * label stays directly before its field.
 */
#include "resources/dialog_list.h"

namespace {

// ES_AUTOHSCROLL lets a one-line field hold more text than its width shows; without it typing
// stops at the right edge. The extra options box leaves it out so that long lines wrap, and takes
// ES_WANTRETURN so that Enter starts a new line there instead of pressing the default button.
constexpr unsigned kEdit = ES_AUTOHSCROLL | WS_TABSTOP;
// Labels and group boxes pass 0 instead, so Tab skips them. For combo boxes the height in the
// rectangle is by Win32 rule that of the box with its list dropped down, which is why the
// rectangles may overlap: Views runs from 244 to 274 although Navigation starts at 262.
constexpr unsigned kBox = WS_TABSTOP;

// clang-format off
constexpr DialogItem kItems[] = {
    {IDC_GENERAL_SOURCE_GROUP, DialogItemKind::GroupBox, u"Data source", {6, 4, 550, 134}, 0},
    // Wider than the host's 40 units: the stand-in face needs them for the text on one line.
    {IDC_STATIC, DialogItemKind::Label, u"&Data source:", {12, 16, 60, 12}, 0},
    {IDC_GENERAL_DATA_SOURCE, DialogItemKind::ComboList, u"", {80, 16, 150, 61}, kBox},
    {IDC_GENERAL_FILE_LABEL, DialogItemKind::Label, kGeneralFileLabel, {12, 33, 40, 12}, 0},
    {IDC_GENERAL_FILE, DialogItemKind::Edit, u"", {80, 33, 412, 12}, kEdit},
    {IDC_GENERAL_URL, DialogItemKind::Edit, u"", {80, 33, 412, 12}, kEdit},
    {IDC_GENERAL_BROWSE, DialogItemKind::PushButton, u"&Browse...", {498, 32, 50, 14}, kBox},
    {IDC_GENERAL_MYSQL_HOST_LABEL, DialogItemKind::Label, u"MySQL se&rver:", {12, 33, 55, 12}, 0},
    {IDC_GENERAL_MYSQL_HOST, DialogItemKind::Edit, u"", {80, 33, 412, 12}, kEdit},
    {IDC_GENERAL_MYSQL_DATABASE_LABEL, DialogItemKind::Label, u"MySQL d&atabase:", {12, 50, 59, 12}, 0},
    {IDC_GENERAL_MYSQL_DATABASE, DialogItemKind::Edit, u"", {80, 50, 412, 12}, kEdit},
    {IDC_GENERAL_MYSQL_USER_LABEL, DialogItemKind::Label, u"MySQL &username:", {12, 67, 59, 12}, 0},
    {IDC_GENERAL_MYSQL_USER, DialogItemKind::Edit, u"", {80, 67, 412, 12}, kEdit},
    {IDC_GENERAL_MYSQL_PASSWORD_LABEL, DialogItemKind::Label, u"MySQL &password:", {12, 84, 59, 12}, 0},
    {IDC_GENERAL_MYSQL_PASSWORD, DialogItemKind::Edit, u"", {80, 84, 412, 12}, kEdit | ES_PASSWORD},
    {IDC_GENERAL_MYSQL_TABLE_LABEL, DialogItemKind::Label, u"MySQL ta&ble:", {12, 101, 59, 12}, 0},
    {IDC_GENERAL_MYSQL_TABLE, DialogItemKind::Edit, u"", {80, 101, 412, 12}, kEdit},
    {IDC_GENERAL_MYSQL_FILTER_LABEL, DialogItemKind::Label, u"MySQL &filter:", {12, 118, 59, 12}, 0},
    {IDC_GENERAL_MYSQL_FILTER, DialogItemKind::Edit, u"", {80, 118, 412, 12}, kEdit},
    {IDC_GENERAL_SEPARATOR_LABEL, DialogItemKind::Label, u"Se&parator:", {12, 50, 59, 12}, 0},
    {IDC_GENERAL_SEPARATOR, DialogItemKind::Edit, u"", {80, 50, 40, 12}, kEdit},
    {IDC_GENERAL_TABLE_LABEL, DialogItemKind::Label, u"T&able:", {12, 50, 59, 12}, 0},
    {IDC_GENERAL_TABLE, DialogItemKind::ComboList, u"", {80, 50, 150, 100}, kBox},
    {IDC_GENERAL_EVENTS, DialogItemKind::ListReport, u"", {12, 33, 480, 98},
     LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | WS_BORDER | WS_TABSTOP},
    {IDC_GENERAL_ADD, DialogItemKind::PushButton, u"&Add...", {498, 32, 50, 14}, kBox},
    {IDC_GENERAL_EDIT, DialogItemKind::PushButton, u"&Edit...", {498, 50, 50, 14}, kBox},
    {IDC_GENERAL_DELETE, DialogItemKind::PushButton, u"De&lete", {498, 68, 50, 14}, kBox},
    {IDC_GENERAL_MOVE_UP, DialogItemKind::PushButton, u"Move &Up", {498, 86, 50, 14}, kBox},
    {IDC_GENERAL_MOVE_DOWN, DialogItemKind::PushButton, u"Move D&own", {498, 104, 50, 14}, kBox},

    {IDC_GENERAL_CALENDAR_GROUP, DialogItemKind::GroupBox, u"Calendar", {6, 142, 550, 196}, 0},
    {IDC_GENERAL_WEEK_LABEL, DialogItemKind::Label, u"&Week:", {12, 154, 58, 12}, 0},
    {IDC_GENERAL_WEEK_TEXT, DialogItemKind::Edit, u"", {80, 154, 150, 12}, kEdit},
    {IDC_GENERAL_LIST_LABEL, DialogItemKind::Label, u"Li&st:", {312, 154, 53, 12}, 0},
    {IDC_GENERAL_LIST_TEXT, DialogItemKind::Edit, u"", {398, 154, 150, 12}, kEdit},
    {IDC_GENERAL_DAY_LABEL, DialogItemKind::Label, u"Da&y:", {12, 172, 42, 12}, 0},
    {IDC_GENERAL_DAY_TEXT, DialogItemKind::Edit, u"", {80, 172, 150, 12}, kEdit},
    {IDC_GENERAL_MONTH_LABEL, DialogItemKind::Label, u"&Month:", {312, 172, 53, 12}, 0},
    {IDC_GENERAL_MONTH_TEXT, DialogItemKind::Edit, u"", {398, 172, 150, 12}, kEdit},
    {IDC_GENERAL_TODAY_LABEL, DialogItemKind::Label, u"&Today:", {12, 190, 53, 12}, 0},
    {IDC_GENERAL_TODAY_TEXT, DialogItemKind::Edit, u"", {80, 190, 150, 12}, kEdit},
    {IDC_GENERAL_INITIAL_DATE_LABEL, DialogItemKind::Label, u"&Initial date:", {312, 190, 53, 12}, 0},
    {IDC_GENERAL_INITIAL_DATE, DialogItemKind::Edit, u"", {398, 190, 150, 12}, kEdit},
    {IDC_GENERAL_LANGUAGE_LABEL, DialogItemKind::Label, u"La&nguage:", {12, 208, 40, 12}, 0},
    {IDC_GENERAL_LANGUAGE, DialogItemKind::ComboEdit, u"", {80, 208, 150, 70}, CBS_AUTOHSCROLL | kBox},
    {IDC_GENERAL_WEEK_START_LABEL, DialogItemKind::Label, u"Wee&k start:", {312, 208, 40, 12}, 0},
    {IDC_GENERAL_WEEK_START, DialogItemKind::ComboList, u"", {398, 208, 150, 70}, kBox},
    {IDC_GENERAL_TIME_ZONE_LABEL, DialogItemKind::Label, u"Time &zone:", {12, 227, 60, 12}, 0},
    {IDC_GENERAL_TIME_ZONE, DialogItemKind::ComboEdit, u"", {80, 226, 150, 100}, CBS_AUTOHSCROLL | kBox},
    {IDC_GENERAL_TIMES_SHOWN_LABEL, DialogItemKind::Label, u"Times s&hown in:", {312, 227, 80, 12}, 0},
    {IDC_GENERAL_TIMES_SHOWN, DialogItemKind::ComboList, u"", {398, 226, 150, 70}, kBox},
    {IDC_GENERAL_VIEWS_LABEL, DialogItemKind::Label, u"&Views:", {12, 245, 53, 12}, 0},
    {IDC_GENERAL_VIEWS, DialogItemKind::ComboEdit, u"", {80, 244, 468, 30}, CBS_AUTOHSCROLL | kBox},
    {IDC_GENERAL_NAVIGATION_LABEL, DialogItemKind::Label, u"Navi&gation:", {12, 263, 53, 12}, 0},
    {IDC_GENERAL_NAVIGATION, DialogItemKind::ComboEdit, u"", {80, 262, 468, 30}, CBS_AUTOHSCROLL | kBox},
    {IDC_GENERAL_EXTRA_OPTIONS_LABEL, DialogItemKind::Label, u"E&xtra options:", {12, 280, 53, 12}, 0},
    {IDC_GENERAL_EXTRA_OPTIONS, DialogItemKind::Edit, u"", {80, 280, 468, 50},
     ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP},
};
// clang-format on

}  // namespace

// The size must hold every item: the group boxes end at 6 + 550 = 556 across and 142 + 196 = 338
// down, which leaves 6 and 5 units of 562 by 343. These are dialog units, scaled by the font, so
// another face or size rescales the whole page. WS_CHILD places the page inside a parent window,
// and WS_CAPTION goes with the title, as Win32 property pages have it.
const DialogTemplate kGeneralPageDialog = {IDD_GENERAL_PAGE, u"General", 562, 343,
                                           u"MS Sans Serif", 8, WS_CHILD | WS_CAPTION, kItems};
