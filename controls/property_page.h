// CPropertyPage: one page of a property sheet (controls/property_sheet.h), built from its
// dialog template, in the manner of the host's class library, on a wx panel.
//
// The page's window is made empty when the sheet opens, and its controls only the first time
// the page is shown: a page the user never shows has no controls, and its members come back
// as they were given. The page is a dialog area (controls/dialog_area.h): it scrolls in a
// sheet too small for it and lays its controls out by its resize map in a larger one. A derived
// page names its template in its constructor, may give factories for controls of its own classes,
// and overrides OnInitDialog, DoDataExchange and the notification handlers as needed.
//
// The sheet tells the page what happens through OnNotify, whose base dispatches the codes to
// the handlers: PSN_SETACTIVE (OnSetActive), PSN_KILLACTIVE (OnKillActive), PSN_APPLY (OnOK),
// PSN_RESET (OnCancel); PSN_HELP, sent to the shown page when the user presses Help, has no
// handler of its own.
#pragma once

#include "controls/data_exchange.h"
#include "controls/dialog_area.h"
#include "controls/dialog_builder.h"
#include "platform/dialog_template.h"

// Notification codes.
inline constexpr int PSN_SETACTIVE = -200;
inline constexpr int PSN_KILLACTIVE = -201;
inline constexpr int PSN_APPLY = -202;
inline constexpr int PSN_RESET = -203;
inline constexpr int PSN_HELP = -205;

// Page flags: the sheet's Help button is enabled while a page with PSP_HASHELP is shown.
inline constexpr unsigned PSP_HASHELP = 0x20;

class CPropertyPage : public CDialogArea {
public:
    explicit CPropertyPage(int templateId);

    int GetTemplateId() const { return templateId_; }
    // The template, found through the resource search; null when no table lists it.
    const DialogTemplate* GetTemplate() const;
    // The tab's caption: the template's.
    CString GetCaption() const;

    // Makes the page's window, still without controls, as a child of parent (the sheet's
    // notebook). False when the template is missing.
    bool CreatePage(wxWindow* parent);
    // Makes the controls and runs OnInitDialog, the first time only. False when the window
    // is not made.
    bool BuildControls();
    bool IsBuilt() const { return built_; }

    // Runs DoDataExchange in the given direction (true: controls to members). Nothing before
    // the controls are made.
    bool UpdateData(bool saveAndValidate = true);

    // The control with the template id, or null.
    wxWindow* GetDlgItem(int templateId) const { return ::GetDlgItem(this, templateId); }
    DialogBaseUnits GetBaseUnits() const { return units_; }

    // The control with the template id is made by factory instead of by its kind.
    void SetControlFactory(int templateId, ControlFactory factory);

    // The page's resize map (controls/resize_layout.h): which controls follow the page's
    // right and bottom edges when the sheet is made larger. The base's holds only the end.
    virtual const ResizeMapEntry* GetResizeMap() const;

    // The sheet's notifications; returns the handler's answer (false refuses a page change
    // or the OK). The base dispatches to the handlers below.
    virtual int OnNotify(int code);

    unsigned pageFlags = 0;  // PSP_ flags

protected:
    // After the controls are made: loads the members (UpdateData false).
    virtual bool OnInitDialog();
    virtual void DoDataExchange(CDataExchange*) {}
    // Shown: makes the controls the first time, and loads the members again every other time.
    virtual bool OnSetActive();
    // Left for another page, or OK pressed while shown: saves the members.
    virtual bool OnKillActive();
    // The sheet ends with OK (only pages whose controls were made hear it).
    virtual void OnOK() {}
    // The sheet ends otherwise.
    virtual void OnCancel() {}

private:
    int templateId_;
    ControlFactories factories_;
    DialogBaseUnits units_;
    bool built_ = false;
};
