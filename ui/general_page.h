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

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "platform/cstring.h"
#include "ui/bound_page.h"

class CXmlDocument;
class wxChoice;
class wxListCtrl;

// The cells of a row kept beside the list: the rule and the exception dates, which it shows in
// words, and the description, location and status, which it does not show.
using KeptCells = std::array<CString, 5>;

class CPropertiesDlg : public CBoundPage {
public:
    CPropertiesDlg();

    // The copies the page's own handlers read and change.
    int& dataSource;
    CString& localFilePath;
    CString& accessTable;
    CStringArray& events;
    // The calendar's site outline, handed on to the Event editor; not owned.
    CXmlDocument* siteStructure = nullptr;
    // The project's folder, where Browse opens while the box names no folder that is there.
    CString projectFolder;

    wxListCtrl* GetEventList() const;
    wxChoice* GetTableList() const;

    // Selects row (from 0) and opens the Event editor on it with the focus in field's box
    // ("startdate", "url", ...; empty: the first box), as Edit... does.
    void EditEventAt(int row, const CString& field);

    // Shows the controls of the current data source and hides the others.
    void UpdateSourceControls();
    // Lists the tables of the Access database localFilePath and chooses accessTable there.
    // Runs at opening and after Browse while the source is Access, and when the designer
    // opens the list or presses OK without the list of the file named now; a source chosen on
    // the way to another reads nothing.
    void FillTableList();

protected:
    const ResizeMapEntry* GetResizeMap() const override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    // The kept cells of the rows, by their item data; a row written again takes a new entry.
    std::vector<KeptCells> kept_;
    // The file whose tables the list holds; none while it shows accessTable alone, unread.
    std::optional<CString> tablesReadFor_;

    void OnSourceChanged();
    void OnBrowse();
    void OnTableChosen();
    void ShowStoredTable();
    void OnTableListOpened();
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnMoveUp();
    void OnMoveDown();
    // Edit, Delete and the moves are enabled only where they would do something.
    void UpdateRowButtons();
};

// The page's settings and their controls.
std::span<const PageBinding> GeneralPageBindings();

// Fits every column of a report list to its content and its header, at least 10 pixels, and
// all of them into the list's width (controls/list_columns.h). The General page fits its list
// at opening and again when its rows or its width change.
void AutoSizeColumns(wxListCtrl* list);
