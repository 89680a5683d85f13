// CSelectPageDlg: the page picker. It shows the site outline (site/xml_document.h) as a tree
// under "Web Site", folders and pages with their icons; the user picks a page (folders cannot
// be picked) and confirms. It remembers the last folder or page the user expanded, among the
// running application's settings (section "Settings", entry "LastExpanded"), and opens it again
// when no page is to be preselected. The dialog can be resized: the tree grows with it.
//
// The caller sets siteStructure and preselectName, runs DoModal, and on IDOK reads
// selectedElement, which then is always a page. OK is enabled only while a page is selected.
#pragma once

#include <wx/imaglist.h>
#include <wx/treebase.h>

#include "controls/dialog_resize.h"
#include "platform/cstring.h"

class CXmlDocument;
class CXmlElement;
class wxTreeCtrl;
class wxTreeEvent;

// The icons' side in pixels for a screen of the given logical pixels per inch: 16 at exactly
// 96, 32 from 192 on, 24 otherwise.
int PickerIconSize(int logicalPixelsPerInch);

class CSelectPageDlg : public CDialogResize {
public:
    explicit CSelectPageDlg(wxWindow* parent = nullptr);

    CXmlDocument* siteStructure = nullptr;  // not owned
    // The page to select at opening; empty, or the Event editor's prompt, for none.
    CString preselectName;
    CXmlElement* selectedElement = nullptr;  // the chosen page after IDOK; not owned

    wxTreeCtrl* GetPageTree() const;
    // The selected item; not ok when none is.
    wxTreeItemId GetSelectedItem() const;
    const wxImageList& GetIconList() const { return iconList_; }

protected:
    const ResizeMapEntry* GetResizeMap() const override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    wxImageList iconList_;

    void LoadIcons();
    void AddOutlineItems(CXmlElement* element, wxTreeItemId parent);
    wxTreeItemId FindItemByText(const CString& text) const;
    CXmlElement* ElementOf(const wxTreeItemId& item) const;
    void OnItemExpanded(wxTreeEvent& event);
    void OnSelectionChanged(wxTreeEvent& event);
    void UpdateOkButton();
};
