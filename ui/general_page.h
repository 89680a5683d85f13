// CPropertiesDlg: the General page of the calendar's property sheet. Its upper half chooses
// where the events come from and holds that source's details (a file, a URL, the MySQL
// connection, an Access table, the CSV separator, or for the source "(none)" the list of events
// kept in the settings); its lower half the calendar's options.
//
// The page works on copies of the settings the table gives the General page (ui/
// setting_copies.h); the sheet copies them in before it runs and back after OK. While the page
// is open the event list is the working copy of `events`; OK rebuilds `events` from it,
// whatever the data source.
#pragma once

#include "core/settings_table.h"
#include "ui/help_page.h"
#include "ui/setting_copies.h"

class CXmlDocument;
class wxChoice;
class wxListCtrl;

class CPropertiesDlg : public CHelpPage {
public:
    CPropertiesDlg();

    SettingCopies copies;
    int& dataSource;
    CString& localFilePath;
    CString& onlineFilePath;
    CString& csvSeparator;
    CString& mysqlHost;
    CString& mysqlDatabase;
    CString& mysqlUser;
    CString& mysqlPassword;
    CString& mysqlTable;
    CString& mysqlFilter;
    CString& accessTable;
    CStringArray& events;
    CString& buttonTextToday;
    CString& buttonTextMonth;
    CString& buttonTextWeek;
    CString& buttonTextDay;
    CString& buttonTextList;
    int& weekStart;
    CString& language;
    CString& views;
    CString& navigation;
    CString& initialDate;
    CString& extraOptions;
    // The calendar's site outline, handed on to the Event editor; not owned.
    CXmlDocument* siteStructure = nullptr;

    wxListCtrl* GetEventList() const;
    wxChoice* GetTableList() const;

    // Shows the controls of the current data source and hides the others.
    void UpdateSourceControls();
    // Lists the tables of the Access database localFilePath and chooses accessTable there.
    void FillTableList();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    void FillChoices();
    void OnSourceChanged();
    void OnBrowse();
    void OnTableChosen();
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnMoveUp();
    void OnMoveDown();
};

// Fits every column of a report list to its content and its header, at least 10 pixels, and
// all of them into the list's width (controls/list_columns.h).
void AutoSizeColumns(wxListCtrl* list);
