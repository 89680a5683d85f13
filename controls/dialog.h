// CDialog: a dialog built from its template (platform/dialog_template.h), in the manner of
// the host's class library, on a wx dialog.
//
// A derived dialog names its template in its constructor, may give factories for controls
// of its own classes (SetControlFactory), and overrides OnInitDialog, DoDataExchange, OnOK
// and OnCancel as needed:
//
//   class CEventDlg : public CDialog {
//   public:
//       CEventDlg() : CDialog(32746) {
//           SetControlFactory(147, MakeControl<CColorPicker>);
//       }
//       void DoDataExchange(CDataExchange* dx) override {
//           DDX_Text(dx, 5075, title);
//           DDX_PickerColor(dx, 147, eventColor);
//       }
//       CString title;
//       COLORREF eventColor = COLOR_DEFAULT;
//   };
//
// DoModal builds the window (once), runs OnInitDialog before the dialog shows, and returns
// IDOK or IDCANCEL (or what EndDialog was given). The controls lie in the dialog's area
// (controls/dialog_area.h), which scrolls when the screen has no room for the whole dialog. The OK
// button (IDOK) runs OnOK, the Cancel button, Escape and the window's close box run OnCancel.
#pragma once

#include <wx/dialog.h>

#include "controls/data_exchange.h"
#include "controls/dialog_area.h"
#include "controls/dialog_builder.h"
#include "platform/dialog_template.h"

class CDialog : public wxDialog {
public:
    explicit CDialog(int templateId, wxWindow* parent = nullptr);

    int GetTemplateId() const { return templateId_; }
    // The template, found through the resource search; null when no table lists it.
    const DialogTemplate* GetTemplate() const;

    // Builds the window when it is not built yet and runs it modally. -1 when the template
    // is missing or the window cannot be made.
    virtual int DoModal();
    // Builds the window without showing it; false as DoModal's -1. Called by DoModal.
    bool CreateFromTemplate();
    bool IsBuilt() const { return built_; }

    // Runs DoDataExchange in the given direction (true: controls to members).
    bool UpdateData(bool saveAndValidate = true);
    // Ends the modal run with result.
    void EndDialog(int result);

    // The control with the template id, or null.
    wxWindow* GetDlgItem(int templateId) const { return ::GetDlgItem(this, templateId); }
    // The window that holds the controls and fills the dialog; null before it is built.
    CDialogArea* GetArea() const { return area_; }
    DialogBaseUnits GetBaseUnits() const { return units_; }

    // The control with the template id is made by factory instead of by its kind. Must be
    // called before the window is built.
    void SetControlFactory(int templateId, ControlFactory factory);

protected:
    // Before the dialog shows, after its controls exist: loads the members (UpdateData
    // false). The result is kept for the host's manner; a control given the focus here keeps
    // it, else the first control in tab order takes it as the dialog appears.
    virtual bool OnInitDialog();
    virtual void DoDataExchange(CDataExchange*) {}
    // Saves the members (UpdateData true) and ends with IDOK.
    virtual void OnOK();
    virtual void OnCancel();

private:
    int templateId_;
    wxWindow* parent_;
    ControlFactories factories_;
    DialogBaseUnits units_;
    CDialogArea* area_ = nullptr;
    bool built_ = false;
};

// A factory for SetControlFactory that makes a T (a wx window class whose constructor takes
// parent, id, position, size and style, as wx controls do).
template <typename T>
wxWindow* MakeControl(const DialogControlPlace& place) {
    return new T(place.parent, place.id, place.position, place.size, place.style);
}
