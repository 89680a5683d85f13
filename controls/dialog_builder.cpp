#include "controls/dialog_builder.h"

#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <vector>

#include "controls/access_keys.h"
#include "controls/dialog_area.h"
#include "controls/up_down.h"
#include "controls/wx_text.h"
#include "platform/font.h"

namespace {

// GTK's theme pads its controls for a larger font than dialog templates were laid out
// for: at the templates' sizes the text of combo boxes and buttons would be cut. Dialogs
// built from templates take tighter padding, through a style class on their window.
constexpr const char* kTemplateStyleClass = "dayloom-template";
constexpr const char* kTemplateCss =
    ".dayloom-template button { min-height: 0; min-width: 0; padding: 0 4px; }"
    ".dayloom-template entry { min-height: 0; padding: 0 3px; }"
    ".dayloom-template combobox button, .dayloom-template combobox entry"
    " { min-height: 0; padding-top: 0; padding-bottom: 0; }"
    ".dayloom-template checkbutton, .dayloom-template radiobutton { padding: 0; min-height: 0; }"
    // A list that drops down below its box (above it at the screen's bottom), as the host's
    // do: GTK's menu puts the chosen entry over the box and runs off the top of the screen
    // for a dialog near it.
    ".dayloom-template combobox { -GtkComboBox-appears-as-list: true; }"
    ".dayloom-template checkbutton check, .dayloom-template radiobutton radio"
    " { min-height: 12px; min-width: 12px; margin: 0 3px 0 0; padding: 0; }";

void UseTemplateStyle(wxWindow* parent) {
    static bool installed = [] {
        GdkScreen* screen = gdk_screen_get_default();
        if (!screen) return false;
        GtkCssProvider* provider = gtk_css_provider_new();
        gtk_css_provider_load_from_data(provider, kTemplateCss, -1, nullptr);
        gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider),
                                                  GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        g_object_unref(provider);
        return true;
    }();
    if (!installed) return;
    if (auto* widget = static_cast<GtkWidget*>(parent->GetHandle()))
        gtk_style_context_add_class(gtk_widget_get_style_context(widget), kTemplateStyleClass);
}

// GTK's overlay scroll bars show only while the pointer moves over a list: a designer would
// not know there are more rows. Lists, trees and multi-line boxes keep theirs in sight.
void KeepScrollBarsShown(wxWindow* window) {
    auto* widget = static_cast<GtkWidget*>(window->GetHandle());
    if (widget && GTK_IS_SCROLLED_WINDOW(widget))
        gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(widget), FALSE);
    for (wxWindow* child : window->GetChildren()) KeepScrollBarsShown(child);
}

long WxStyle(const DialogItem& item) {
    unsigned s = item.style;
    switch (item.kind) {
        case DialogItemKind::Label:
            return wxST_NO_AUTORESIZE | ((s & SS_RIGHT)    ? wxALIGN_RIGHT
                                         : (s & SS_CENTER) ? wxALIGN_CENTRE_HORIZONTAL
                                                           : wxALIGN_LEFT);
        case DialogItemKind::RadioButton:
            return (s & WS_GROUP) ? wxRB_GROUP : 0;
        case DialogItemKind::Edit:
            return ((s & ES_MULTILINE) ? wxTE_MULTILINE : 0) |
                   ((s & ES_PASSWORD) ? wxTE_PASSWORD : 0) |
                   ((s & ES_READONLY) ? wxTE_READONLY : 0) | ((s & ES_RIGHT) ? wxTE_RIGHT : 0) |
                   ((s & ES_CENTER) ? wxTE_CENTRE : 0) |
                   ((s & ES_MULTILINE) && (s & WS_HSCROLL) ? wxTE_DONTWRAP : 0);
        case DialogItemKind::ComboList:
            return (s & CBS_SORT) ? wxCB_SORT : 0;
        case DialogItemKind::ComboEdit:
            return wxCB_DROPDOWN | ((s & CBS_SORT) ? wxCB_SORT : 0);
        case DialogItemKind::ListReport:
            return wxLC_REPORT | wxBORDER_SIMPLE | ((s & LVS_SINGLESEL) ? wxLC_SINGLE_SEL : 0);
        case DialogItemKind::Tree:
            return wxBORDER_SIMPLE | ((s & TVS_HASBUTTONS) ? wxTR_HAS_BUTTONS : wxTR_NO_BUTTONS) |
                   ((s & TVS_HASLINES) ? 0 : wxTR_NO_LINES) |
                   ((s & TVS_LINESATROOT) ? wxTR_LINES_AT_ROOT : 0);
        default:
            return 0;
    }
}

wxWindow* CreateByKind(const DialogControlPlace& place) {
    wxWindow* parent = place.parent;
    const DialogItem& item = place.item;
    wxString text = ToWx(item.text);
    const wxPoint& pos = place.position;
    const wxSize& size = place.size;
    switch (item.kind) {
        case DialogItemKind::Label:
            return new wxStaticText(parent, place.id, text, pos, size, place.style);
        case DialogItemKind::PushButton:
        case DialogItemKind::DefaultButton:
            return new wxButton(parent, place.id, text, pos, size, place.style);
        case DialogItemKind::CheckBox:
            return new wxCheckBox(parent, place.id, text, pos, size, place.style);
        case DialogItemKind::RadioButton:
            return new wxRadioButton(parent, place.id, text, pos, size, place.style);
        case DialogItemKind::GroupBox:
            return new wxStaticBox(parent, place.id, text, pos, size, place.style);
        case DialogItemKind::Edit:
            return new wxTextCtrl(parent, place.id, text, pos, size, place.style);
        case DialogItemKind::ComboList:
            return new wxChoice(parent, place.id, pos, size, 0, nullptr, place.style);
        case DialogItemKind::ComboEdit:
            return new wxComboBox(parent, place.id, text, pos, size, 0, nullptr, place.style);
        case DialogItemKind::ListReport:
            return new wxListCtrl(parent, place.id, pos, size, place.style);
        case DialogItemKind::Tree:
            return new wxTreeCtrl(parent, place.id, pos, size, place.style);
        case DialogItemKind::UpDown:
            return new CUpDownCtrl(parent, place.id, pos, size, place.style);
    }
    return nullptr;
}

// Room for the text beside check marks; a combo box as tall as its text in the dialog's font
// needs (measured in that font: the height it was made with was the desktop font's).
void FitToToolkit(wxWindow* window, const DialogItem& item, const wxSize& size) {
    window->InvalidateBestSize();
    wxSize best = window->GetBestSize();
    switch (item.kind) {
        case DialogItemKind::CheckBox:
        case DialogItemKind::RadioButton:
            window->SetSize(std::max(size.x, best.x), size.y);
            break;
        case DialogItemKind::ComboList:
        case DialogItemKind::ComboEdit:
            // A list's box asks too little for a large desktop font: its text would be cut.
            window->SetSize(size.x, std::max(best.y, window->GetCharHeight() + 6));
            break;
        default:
            break;
    }
}

// A label of one line beside a control stands on the control's own line: as tall as the
// control, its text centred in it as the control centres its own (the host's templates put
// both at the same top, for boxes of the label's height).
void AlignToControl(wxWindow* label, const DialogItem& item, wxWindow* control) {
    if (!control || item.rect.cy > 14) return;
    const wxRect beside = control->GetRect();
    // Beside a box of several lines, on its first.
    const int oneLine = label->GetCharHeight() + 6;
    const int line = beside.height > 2 * oneLine ? oneLine : beside.height;
    label->SetSize(label->GetPosition().x, beside.y, label->GetSize().x, line);
    if (auto* widget = GTK_LABEL(label->GetHandle())) gtk_label_set_yalign(widget, 0.5);
}

// The control a label stands beside: the first of its run, or for a label after a box ("1
// weeks") the box before it on its row.
int ControlBeside(const DialogTemplate& dialog, size_t index) {
    const std::vector<size_t> run = KeyTargets(dialog, index);
    if (!run.empty()) return static_cast<int>(run.front());
    const DialogItem& label = dialog.items[index];
    for (size_t i = index; i-- > 0;) {
        const DialogItem& before = dialog.items[i];
        if (before.rect.y != label.rect.y) break;
        if (TakesFocus(before)) return static_cast<int>(i);
    }
    return -1;
}

// A label's key: the toolkit finds the label by it, and the label hands the focus to the
// first control of its run that is shown and enabled (controls/access_keys.h).
struct KeyRun {
    wxWindow* parent;
    std::vector<int> targets;  // template ids
};

gboolean ActivateRun(GtkWidget*, gboolean, gpointer data) {
    const KeyRun& run = *static_cast<KeyRun*>(data);
    for (int id : run.targets) {
        wxWindow* control = GetDlgItem(run.parent, id);
        if (control && control->IsShownOnScreen() && control->IsEnabled()) {
            control->SetFocus();
            break;
        }
    }
    // Handled even when no control takes it: the toolkit would look for one itself.
    return TRUE;
}

void HandKeyToRun(wxWindow* label, const DialogTemplate& dialog, size_t index) {
    auto* run = new KeyRun{label->GetParent(), {}};
    for (size_t target : KeyTargets(dialog, index)) run->targets.push_back(dialog.items[target].id);
    g_signal_connect_data(
        label->GetHandle(), "mnemonic-activate", G_CALLBACK(ActivateRun), run,
        [](gpointer data, GClosure*) { delete static_cast<KeyRun*>(data); }, GConnectFlags(0));
}

}  // namespace

namespace {

constexpr int kFrameworkIds = 0xE000;    // the host's framework ids, 4000 of them
constexpr int kFrameworkWindowIds = 6000;  // free in wx between its own ids and ours
constexpr int kLargestWindowId = 32766;

}  // namespace

int WindowIdOf(int templateId) {
    switch (templateId) {
        case IDOK:
            return wxID_OK;
        case IDCANCEL:
            return wxID_CANCEL;
        case IDHELP:
            return wxID_HELP;
    }
    if (templateId >= 0 && templateId <= kLargestWindowId - kWindowIdOffset)
        return templateId + kWindowIdOffset;
    if (templateId >= kFrameworkIds && templateId < kFrameworkIds + 4000)
        return templateId - kFrameworkIds + kFrameworkWindowIds;
    return wxID_ANY;
}

int TemplateIdOf(int windowId) {
    switch (windowId) {
        case wxID_OK:
            return IDOK;
        case wxID_CANCEL:
            return IDCANCEL;
        case wxID_HELP:
            return IDHELP;
    }
    if (windowId >= kWindowIdOffset) return windowId - kWindowIdOffset;
    if (windowId >= kFrameworkWindowIds && windowId < kFrameworkWindowIds + 4000)
        return windowId - kFrameworkWindowIds + kFrameworkIds;
    return windowId;
}

wxWindow* GetDlgItem(const wxWindow* dialog, int templateId) {
    int id = WindowIdOf(templateId);
    if (!dialog || id == wxID_ANY) return nullptr;
    for (wxWindow* child : dialog->GetChildren())
        if (child->GetId() == id) return child;
    // A dialog's controls lie in its area.
    for (wxWindow* child : dialog->GetChildren())
        if (dynamic_cast<CDialogArea*>(child))
            if (wxWindow* control = GetDlgItem(child, templateId)) return control;
    return nullptr;
}

wxFont DialogFont(const DialogTemplate& dialog) {
    CString face = SubstituteFaceName(CString(dialog.fontFace));
    return wxFont(wxFontInfo(dialog.pointSize > 0 ? dialog.pointSize : 8)
                      .FaceName(wxString::FromUTF8(face.ToUtf8())));
}

DialogBaseUnits MeasureBaseUnits(wxWindow* window, const wxFont& font) {
    wxClientDC dc(window);
    dc.SetFont(font);
    wxCoord width = 0, height = 0;
    dc.GetTextExtent(kBaseUnitsAlphabet, &width, &height);
    return BaseUnitsFromTextWidth(width, height);
}

wxSize BuildDialogItems(wxWindow* parent, const DialogTemplate& dialog,
                        const ControlFactories& factories) {
    UseTemplateStyle(parent);
    wxFont font = DialogFont(dialog);
    DialogBaseUnits units = MeasureBaseUnits(parent, font);
    std::vector<wxWindow*> windows(dialog.items.size(), nullptr);
    for (size_t index = 0; index < dialog.items.size(); ++index) {
        const DialogItem& item = dialog.items[index];
        wxPoint position(ToPixelsX(item.rect.x, units), ToPixelsY(item.rect.y, units));
        wxSize size(ToPixelsX(item.rect.cx, units), ToPixelsY(item.rect.cy, units));
        // A combo box's template height is its list's; the box takes the toolkit's own.
        if (item.kind == DialogItemKind::ComboList || item.kind == DialogItemKind::ComboEdit)
            size.y = wxDefaultCoord;
        DialogControlPlace place{parent,   item,          WindowIdOf(item.id), position,
                                 size,     WxStyle(item), units};
        auto factory = factories.find(item.id);
        wxWindow* window =
            factory != factories.end() ? factory->second(place) : CreateByKind(place);
        if (!window) continue;
        windows[index] = window;
        window->SetFont(font);
        if (auto* list = dynamic_cast<wxItemContainer*>(window))
            for (const char16_t* entry : item.listItems) list->Append(ToWx(entry));
        FitToToolkit(window, item, size);
        KeepScrollBarsShown(window);
        if (item.kind == DialogItemKind::DefaultButton)
            if (auto* button = dynamic_cast<wxButton*>(window)) button->SetDefault();
        if (item.style & WS_DISABLED) window->Disable();
        if (item.kind == DialogItemKind::Label && AccessKeyOf(item.text))
            HandKeyToRun(window, dialog, index);
    }
    for (size_t index = 0; index < dialog.items.size(); ++index) {
        if (dialog.items[index].kind != DialogItemKind::Label || !windows[index]) continue;
        const int beside = ControlBeside(dialog, index);
        if (beside >= 0) AlignToControl(windows[index], dialog.items[index], windows[beside]);
    }
    // Only now: children made after it would inherit the font without the toolkit applying
    // it to them, and setting the same font again is ignored (GTK's text views and wx's
    // generic tree then draw in the desktop's font).
    parent->SetFont(font);
    return wxSize(ToPixelsX(dialog.cx, units), ToPixelsY(dialog.cy, units));
}
