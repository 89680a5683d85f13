// CPropertySheet: a modal dialog of tabbed pages (controls/property_page.h) with OK, Cancel
// and, with PSH_HASHELP, Help below them, in the manner of the host's class library. There is
// no Apply button: a sheet's changes take effect when it ends with OK.
//
// The pages' windows are made when the sheet opens; a page's controls only when it is first
// shown. OK asks the shown page to save its controls (a refusal keeps the sheet open) and then
// tells every page whose controls were made (PSN_APPLY); Cancel, Escape and the close box
// tell them PSN_RESET. Help (or F1) tells the shown page PSN_HELP; it is enabled while the
// shown page has PSP_HASHELP.
//
// The sheet opens as large as its largest page asks, or as the screen allows (the pages then
// scroll), and the designer may make it larger, or maximise it: the pages lay their controls
// out by their resize maps. It remembers its size among the running application's settings
// (section "Settings", entry "PropertySheetSize") and opens at that size next time.
#pragma once

#include <wx/dialog.h>

#include <functional>
#include <vector>

#include "platform/cstring.h"

class CPropertyPage;
class wxButton;
class wxBookCtrlEvent;
class wxNotebook;

// Header flags.
inline constexpr unsigned PSH_NOAPPLYNOW = 0x80;  // kept for the host's manner: never an Apply
inline constexpr unsigned PSH_HASHELP = 0x200;

class CPropertySheet : public wxDialog {
public:
    CPropertySheet(const char16_t* caption, wxWindow* parent = nullptr, unsigned selectPage = 0);
    ~CPropertySheet() override;

    // Appends page, made with new; the sheet deletes it.
    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(pages_.size()); }
    CPropertyPage* GetPage(int index) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    // Shows the page as a click on its tab does; false when the shown page refuses to go.
    bool SetActivePage(int index);
    wxNotebook* GetTabControl() const { return tabs_; }

    // Builds the window (once) and runs it modally: IDOK or IDCANCEL; -1 when a page's
    // template is missing.
    int DoModal();

    unsigned headerFlags = 0;  // PSH_ flags

    // What OK asks once the pages have taken their controls' values (PSN_APPLY), before the
    // sheet closes: Close (it ends with IDOK), Stay (it stays open, where the hook left it) or
    // Cancel (it ends as Cancel ends it). Without a hook OK closes.
    enum class Confirm { Close, Stay, Cancel };
    std::function<Confirm()> confirmOk;

protected:
    virtual void OnOK();
    virtual void OnCancel();
    virtual void OnHelp();

private:
    CString caption_;
    wxWindow* parent_;
    unsigned startPage_;
    std::vector<CPropertyPage*> pages_;
    wxNotebook* tabs_ = nullptr;
    wxButton* helpButton_ = nullptr;
    bool built_ = false;

    bool Build();
    void OnPageChanging(wxBookCtrlEvent& event);
    void OnPageChanged(wxBookCtrlEvent& event);
    void PageShown(CPropertyPage* page);
};
