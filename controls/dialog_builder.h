// Makes the windows of a dialog template (platform/dialog_template.h).
//
// The builder gives the parent the template's font (the host's dialog faces map to their
// installed twin, platform/font.h), measures that font's dialog base units as the host
// platform does, and creates one child per item, in template order (which is the tab order),
// at the item's rectangle in pixels. Combo boxes take the toolkit's height; check boxes and
// radio buttons widen to fit their text, since the stand-in face is a little wider than the
// one the templates were drawn for.
//
// Window ids: wx reserves 4999 to 5999 for its own buttons (a control with id 5101 would
// answer Escape as OK) and takes none above 32766, so a window's id is its template id +
// kWindowIdOffset (template ids up to 22766), the host's framework ids 0xE000 to 0xEF9F (the
// size grip's 0xE801 among them) become 6000 to 9999, and IDOK, IDCANCEL and IDHELP become
// wxID_OK, wxID_CANCEL and wxID_HELP, so the toolkit's Enter and Escape handling reaches
// them. Code keeps using template ids through WindowIdOf, TemplateIdOf and GetDlgItem.
//
// A dialog that wants a control of its own class for an item (a colour picker for a push
// button, say) gives a factory for that template id; the factory creates the window with the
// id, position, size and style the builder computed.
#pragma once

#include <wx/font.h>
#include <wx/gdicmn.h>

#include <functional>
#include <map>

#include "platform/dialog_template.h"
#include "platform/dialog_units.h"

class wxWindow;

inline constexpr int kWindowIdOffset = 10000;

// wxID_ANY for a template id outside the ranges above.
int WindowIdOf(int templateId);
int TemplateIdOf(int windowId);

// The child of dialog that has the template id, or the control of its area (controls/
// dialog_area.h) that has it; null when there is none.
wxWindow* GetDlgItem(const wxWindow* dialog, int templateId);

// What a factory gets: where and how the builder would create the item's window.
struct DialogControlPlace {
    wxWindow* parent;
    const DialogItem& item;
    int id;            // the window id
    wxPoint position;  // pixels in the parent's client area
    wxSize size;
    long style;  // the wx style the builder would use for the item's kind
    DialogBaseUnits units;
};
using ControlFactory = std::function<wxWindow*(const DialogControlPlace& place)>;
using ControlFactories = std::map<int, ControlFactory>;  // by template id

// The template's dialog font.
wxFont DialogFont(const DialogTemplate& dialog);

// The base units of font, measured on window.
DialogBaseUnits MeasureBaseUnits(wxWindow* window, const wxFont& font);

// Creates every item of dialog as a child of parent (a dialog, or a panel that is a page of
// one) and returns the template's client size in pixels. The parent takes the dialog font.
wxSize BuildDialogItems(wxWindow* parent, const DialogTemplate& dialog,
                        const ControlFactories& factories = {});
