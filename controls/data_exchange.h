// Dialog data exchange: a dialog's DoDataExchange moves each member to its control
// (loading) or back (saving) with one DDX_ call per control, the control named by its
// template id. Nothing is validated: texts are taken as they stand.
#pragma once

#include "platform/cstring.h"

class wxWindow;

class CDataExchange {
public:
    CDataExchange(wxWindow* dialog, bool saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    // The control with the template id, or null.
    wxWindow* PrepareCtrl(int templateId) const;

    bool m_bSaveAndValidate;  // true: controls to members; false: members to controls
    wxWindow* m_pDlgWnd;
};

// Text of an edit field, a combo box's edit field or a label. A missing control leaves the
// member (or the control) as it is; so do the other routines.
void DDX_Text(CDataExchange* dx, int templateId, CString& value);
// The checked state of a check box: 0 or 1.
void DDX_Check(CDataExchange* dx, int templateId, int& value);
// The selected index of a combo box or list. Loading a value the list does not offer selects
// nothing; saving with nothing selected leaves the member as it is.
void DDX_CBIndex(CDataExchange* dx, int templateId, int& value);
// A combo box's text: its edit field, or for a drop-down list the selected item's text (when
// loading, the first item that begins with the text, without regard to case, is selected).
void DDX_CBString(CDataExchange* dx, int templateId, CString& value);
