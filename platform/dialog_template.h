// Dialog templates as data: a dialog's caption, size, font and style, and its controls, each
// with its template id, kind, text, rectangle in dialog units and style. A library lists its
// templates as resources of type RT_DIALOG, so that the resource search finds them by id as it
// finds bitmaps; the window builder (controls/dialog_builder.h) makes the windows.
//
// A table, for example:
//
//   constexpr DialogItem kEventItems[] = {
//       {5101, DialogItemKind::Edit, u"", {60, 16, 100, 12}, WS_TABSTOP},
//       {147, DialogItemKind::PushButton, u"Color", {60, 70, 100, 12}, WS_TABSTOP},
//       {1, DialogItemKind::DefaultButton, u"OK", {250, 174, 50, 14}, WS_TABSTOP},
//   };
//   constexpr DialogTemplate kEvent = {32746, u"Event", 363, 195, u"MS Sans Serif", 8,
//                                      DS_MODALFRAME | WS_CAPTION | WS_SYSMENU, kEventItems};
//
// Styles keep the host platform's values, so a template reads as the host's would.
#pragma once

#include <span>

#include "platform/command_ids.h"
#include "platform/cstring.h"
#include "platform/resources.h"

// The kinds of controls a template can hold.
enum class DialogItemKind {
    Label,          // static text, left-aligned; SS_RIGHT / SS_CENTER align it
    PushButton,     // a push button
    DefaultButton,  // the push button Enter presses
    CheckBox,       // a check box that toggles itself
    RadioButton,    // a radio button that selects itself; WS_GROUP starts a group
    GroupBox,       // a frame with a caption around other controls
    Edit,           // a text field; ES_MULTILINE, ES_PASSWORD, ES_READONLY
    ComboList,      // a combo box that only lists (drop-down list); CBS_SORT
    ComboEdit,      // a combo box with an edit field (drop-down); CBS_SORT
    ListReport,     // a list with columns (report view)
    Tree,           // a tree; TVS_HASBUTTONS, TVS_HASLINES, TVS_LINESATROOT
    UpDown,         // an up-down control (controls/up_down.h)
};

// A rectangle in dialog units: left, top, width, height. For combo boxes the height is that
// of the dropped list, as in the host's templates; the box itself takes the toolkit's height.
struct DialogRect {
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
};

struct DialogItem {
    int id;  // the template id; IDOK and IDCANCEL for the two standard buttons
    DialogItemKind kind;
    const char16_t* text;  // caption or initial text; "&" marks the mnemonic letter
    DialogRect rect;
    unsigned style;  // the WS_, ES_, CBS_, SS_, TVS_ and LVS_ flags below
    // A combo box's first items, added when it is made (after what a factory's control
    // added itself; a sorted box sorts them in).
    std::span<const char16_t* const> listItems = {};
};

struct DialogTemplate {
    int id;
    const char16_t* caption;
    int cx;  // client size in dialog units
    int cy;
    const char16_t* fontFace;  // the dialog font, which also sizes the dialog units
    int pointSize;
    unsigned style;  // DS_ and WS_ flags below
    std::span<const DialogItem> items;
};

// Window styles (dialogs and controls).
inline constexpr unsigned WS_TABSTOP = 0x00010000;
inline constexpr unsigned WS_MAXIMIZEBOX = 0x00010000;  // dialogs: the same bit as WS_TABSTOP
inline constexpr unsigned WS_GROUP = 0x00020000;
inline constexpr unsigned WS_MINIMIZEBOX = 0x00020000;  // dialogs: the same bit as WS_GROUP
inline constexpr unsigned WS_THICKFRAME = 0x00040000;
inline constexpr unsigned WS_SYSMENU = 0x00080000;
inline constexpr unsigned WS_HSCROLL = 0x00100000;
inline constexpr unsigned WS_VSCROLL = 0x00200000;
inline constexpr unsigned WS_BORDER = 0x00800000;
inline constexpr unsigned WS_CAPTION = 0x00C00000;
inline constexpr unsigned WS_CLIPCHILDREN = 0x02000000;
inline constexpr unsigned WS_DISABLED = 0x08000000;
inline constexpr unsigned WS_CHILD = 0x40000000;
inline constexpr unsigned DS_MODALFRAME = 0x00000080;

// Edit styles.
inline constexpr unsigned ES_CENTER = 0x0001;
inline constexpr unsigned ES_RIGHT = 0x0002;
inline constexpr unsigned ES_MULTILINE = 0x0004;
inline constexpr unsigned ES_PASSWORD = 0x0020;
inline constexpr unsigned ES_AUTOHSCROLL = 0x0080;
inline constexpr unsigned ES_READONLY = 0x0800;
inline constexpr unsigned ES_WANTRETURN = 0x1000;
inline constexpr unsigned ES_NUMBER = 0x2000;

// Static text styles.
inline constexpr unsigned SS_CENTER = 0x0001;
inline constexpr unsigned SS_RIGHT = 0x0002;

// Combo box styles.
inline constexpr unsigned CBS_AUTOHSCROLL = 0x0040;
inline constexpr unsigned CBS_SORT = 0x0100;

// Tree styles.
inline constexpr unsigned TVS_HASBUTTONS = 0x0001;
inline constexpr unsigned TVS_HASLINES = 0x0002;
inline constexpr unsigned TVS_LINESATROOT = 0x0004;
inline constexpr unsigned TVS_SHOWSELALWAYS = 0x0020;

// List styles.
inline constexpr unsigned LVS_SINGLESEL = 0x0004;
inline constexpr unsigned LVS_SHOWSELALWAYS = 0x0008;
inline constexpr unsigned LVS_NOSORTHEADER = 0x8000;

// The resource entry that lists a template (type RT_DIALOG); name must be "#<id>", as
// MakeIntResource(dialog.id) writes it. The template must outlive the resource table.
ResourceEntry DialogResourceEntry(const char16_t* name, const DialogTemplate& dialog);

// The template with the id, from the registered resource tables; null when there is none.
const DialogTemplate* FindDialogTemplate(int id);

// The item with the template id, or null.
const DialogItem* FindDialogItem(const DialogTemplate& dialog, int id);
