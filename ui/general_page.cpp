/*
 * Runs a property page whose event list is edited row by row and whose table list is read from a
 * database file only when needed. A row shows part of an event as text; the rest waits in kept_
 * under the index stored as the row's item data. ReadRow joins both parts and WriteCells splits
 * them again, and adding, editing and moving all pass an EventRow through these helpers. OnOK
 * turns the rows back into records. The table list goes by tablesReadFor_, which is compared with
 * localFilePath to tell whether the list belongs to the file named now.
 */
#include "ui/general_page.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "controls/choice_list.h"
#include "controls/date_picker_button.h"
#include "controls/file_dialog.h"
#include "controls/list_columns.h"
#include "controls/wx_text.h"
#include "output/local_sources.h"
#include "output/table_list.h"
#include "platform/message_box.h"
#include "resources/dialog_list.h"
#include "ui/combo_text.h"
#include "ui/event_dialog.h"
#include "ui/event_rows.h"
#include "ui/source_controls.h"

namespace {

// The names must be those of the General page's settings. ChoiceIndex keeps the number of the
// chosen entry, so the order of such a box's entries matters; ChoiceText keeps the entry's words.
// The ByPage rows are carried by this page's own handlers: accessTable by FillTableList and
// OnTableChosen, events by OnInitDialog and OnOK.
const PageBinding kBindings[] = {
    {"dataSource", IDC_GENERAL_DATA_SOURCE, Exchange::ChoiceIndex},
    {"localFilePath", IDC_GENERAL_FILE, Exchange::Text},
    {"onlineFilePath", IDC_GENERAL_URL, Exchange::Text},
    {"csvSeparator", IDC_GENERAL_SEPARATOR, Exchange::Text},
    {"mysqlHost", IDC_GENERAL_MYSQL_HOST, Exchange::Text},
    {"mysqlDatabase", IDC_GENERAL_MYSQL_DATABASE, Exchange::Text},
    {"mysqlUser", IDC_GENERAL_MYSQL_USER, Exchange::Text},
    {"mysqlPassword", IDC_GENERAL_MYSQL_PASSWORD, Exchange::Text},
    {"mysqlTable", IDC_GENERAL_MYSQL_TABLE, Exchange::Text},
    {"mysqlFilter", IDC_GENERAL_MYSQL_FILTER, Exchange::Text},
    {"accessTable", IDC_GENERAL_TABLE, Exchange::ByPage},  // the tables of the chosen database
    {"events", IDC_GENERAL_EVENTS, Exchange::ByPage},      // OK rebuilds them from the rows
    {"buttonTextToday", IDC_GENERAL_TODAY_TEXT, Exchange::Text},
    {"buttonTextMonth", IDC_GENERAL_MONTH_TEXT, Exchange::Text},
    {"buttonTextWeek", IDC_GENERAL_WEEK_TEXT, Exchange::Text},
    {"buttonTextDay", IDC_GENERAL_DAY_TEXT, Exchange::Text},
    {"buttonTextList", IDC_GENERAL_LIST_TEXT, Exchange::Text},
    {"weekStart", IDC_GENERAL_WEEK_START, Exchange::ChoiceIndex},
    {"language", IDC_GENERAL_LANGUAGE, Exchange::ChoiceText},
    {"views", IDC_GENERAL_VIEWS, Exchange::ChoiceText},
    {"navigation", IDC_GENERAL_NAVIGATION, Exchange::ChoiceText},
    {"initialDate", IDC_GENERAL_INITIAL_DATE, Exchange::Text},
    {"extraOptions", IDC_GENERAL_EXTRA_OPTIONS, Exchange::Text},
    {"timeZone", IDC_GENERAL_TIME_ZONE, Exchange::ChoiceText},  // the system's zones
    {"timesShownIn", IDC_GENERAL_TIMES_SHOWN, Exchange::ChoiceIndex},
};

// The headers before "Repeats" stand in the order of EventRow::cells, because ReadRow and
// WriteCells use the column number as the index there. With seven fields they take columns 0 to 6,
// "Repeats" is column 7 and the category, when shown, column 8.
constexpr const char16_t* kColumns[kEventFieldCount + 1] = {
    u"Name", u"Start Date", u"Start Time", u"End Date", u"End Time", u"Color", u"URL", u"Repeats"};
// The list shows the rule in words; the rule and the exception dates themselves are kept
// beside it, found by the row's item data, and so are the details but the category. The
// category has a column once an event has one: a list of events without categories keeps the
// room it had.
constexpr const char16_t* kCategoryHeader = u"Category";
constexpr int kRepeatsColumn = kEventFieldCount;
constexpr int kCategoryColumn = kEventFieldCount + 1;
// These two lists in turn give the layout of KeptCells: rule 0, exception dates 1, description 2,
// location 3, status 4. Together they must have no more entries than KeptCells has room for, and
// ReadRow and WriteCells must walk them in the same order.
constexpr EventField kKeptFields[] = {EventField::Rule, EventField::ExceptDates};
constexpr EventDetail kKeptDetails[] = {EventDetail::Description, EventDetail::Location,
                                        EventDetail::Status};

// The first selected row, or -1 when none is selected; callers test for that before they use it.
int SelectedRow(wxListCtrl* list) {
    return static_cast<int>(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

void ClearSelection(wxListCtrl* list) {
    // The mask names the two states to change and the 0 clears them; other state bits of the row
    // are left alone.
    for (long row = 0; row < list->GetItemCount(); ++row)
        list->SetItemState(row, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

// Makes row the one selected and focused, and scrolls it into sight.
void SelectRow(wxListCtrl* list, int row) {
    // Cleared first, so that a row selected before does not stay selected beside the new one,
    // where SelectedRow would find whichever comes first.
    ClearSelection(list);
    list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                       wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    list->EnsureVisible(row);
}

// The whole event of a row: the visible cells from the list, the others from kept. The Repeats
// column is not read back, as it holds only words made from the rule.
EventRow ReadRow(wxListCtrl* list, int row, const std::vector<KeptCells>& kept) {
    EventRow cells;
    for (size_t column = 0; column < kEventFieldCount; ++column)
        cells.cells[column] = FromWx(list->GetItemText(row, static_cast<int>(column)));
    // Without the column no event has a category yet, and the cell stays empty.
    if (list->GetColumnCount() > kCategoryColumn)
        cells[EventDetail::Category] = FromWx(list->GetItemText(row, kCategoryColumn));
    const size_t at = static_cast<size_t>(list->GetItemData(row));
    // Item data that is no index into kept leaves the kept cells empty; a negative value turns
    // into a huge size_t and fails this test too.
    if (at < kept.size()) {
        size_t k = 0;
        for (EventField field : kKeptFields) cells[field] = kept[at][k++];
        for (EventDetail detail : kKeptDetails) cells[detail] = kept[at][k++];
    }
    return cells;
}

// Writes an event over an existing row. The order of the steps matters for the category: its
// column has to be there before the cell is set.
void WriteCells(wxListCtrl* list, int row, const EventRow& cells, std::vector<KeptCells>& kept) {
    for (size_t column = 0; column < kEventFieldCount; ++column)
        list->SetItem(row, static_cast<int>(column), ToWx(cells.cells[column]));
    list->SetItem(row, kRepeatsColumn, ToWx(RepeatsText(cells)));
    // The column comes with the first event that has a category: with columns 0 to 7 the count is
    // 8, which is not above kCategoryColumn, so column 8 is inserted. It is not taken away again
    // when the last category goes.
    if (!cells[EventDetail::Category].IsEmpty() && list->GetColumnCount() <= kCategoryColumn)
        list->InsertColumn(kCategoryColumn, ToWx(kCategoryHeader), wxLIST_FORMAT_LEFT);
    // Written even when empty, so that a category removed in the editor also disappears from the
    // row.
    if (list->GetColumnCount() > kCategoryColumn)
        list->SetItem(row, kCategoryColumn, ToWx(cells[EventDetail::Category]));
    // A new entry is appended and the row pointed at it. Entries are not erased or reordered,
    // since the item data of other rows are indexes into the same vector.
    KeptCells& entry = kept.emplace_back();
    size_t k = 0;
    for (EventField field : kKeptFields) entry[k++] = cells[field];
    for (EventDetail detail : kKeptDetails) entry[k++] = cells[detail];
    list->SetItemData(row, static_cast<long>(kept.size() - 1));
}

// The item must exist before WriteCells can set its other columns and its item data. Rows from
// this position on shift down by one and take their item data with them, so their kept cells are
// still found.
void InsertRow(wxListCtrl* list, int row, const EventRow& cells, std::vector<KeptCells>& kept) {
    list->InsertItem(row, ToWx(cells[EventField::Title]));
    WriteCells(list, row, cells, kept);
}

// The categories of the list's rows, each once, in the order they first come: what the Event
// editor offers.
CStringArray ListedCategories(wxListCtrl* list) {
    CStringArray names;
    // The column test in the condition ends the loop at once for a list without categories.
    for (int row = 0; list->GetColumnCount() > kCategoryColumn && row < list->GetItemCount();
         ++row) {
        const CString name = FromWx(list->GetItemText(row, kCategoryColumn));
        // An empty name counts as known and is so left out: rows with Work, nothing, Home, Work
        // give Work, Home.
        bool known = name.IsEmpty();
        for (const CString& kept : names) known = known || kept == name;
        if (!known) names.Add(name);
    }
    return names;
}

// The Event editor over a row's cells, offering the categories of the list's rows, the focus in
// field's box (an EventRecord field name; empty: the first box); true (and the cells changed)
// when it ends with OK.
bool EditInEventEditor(EventRow& cells, wxListCtrl* list, CXmlDocument* siteStructure,
                       const CString& field = {}) {
    CAddDataSetDlg editor;
    editor.focusField = field;
    editor.description = cells[EventDetail::Description];
    editor.location = cells[EventDetail::Location];
    editor.category = cells[EventDetail::Category];
    // The editor knows only cancelled or not: a status with any text opens as cancelled and comes
    // back after OK as kCancelledStatus.
    editor.cancelled = cells[EventDetail::Status].IsEmpty() ? 0 : 1;
    editor.categories = ListedCategories(list);
    editor.title = cells[EventField::Title];
    editor.startdate = cells[EventField::StartDate];
    editor.starttime = cells[EventField::StartTime];
    editor.enddate = cells[EventField::EndDate];
    editor.endtime = cells[EventField::EndTime];
    editor.eventColor = EditorColorOf(cells[EventField::Color]);
    editor.url = cells[EventField::Url];
    editor.rrule = cells[EventField::Rule];
    editor.exdate = cells[EventField::ExceptDates];
    editor.siteStructure = siteStructure;
    // Nothing is written to cells before this point, so leaving the editor by any other way than
    // OK keeps the row as it was. A field handed over above needs its line below as well, or its
    // edit is lost.
    if (editor.DoModal() != IDOK) return false;
    cells[EventField::Title] = editor.title;
    cells[EventField::StartDate] = editor.startdate;
    cells[EventField::StartTime] = editor.starttime;
    cells[EventField::EndDate] = editor.enddate;
    cells[EventField::EndTime] = editor.endtime;
    // Gets the old cell as well as the editor's color, because the editor was given a converted
    // value (EditorColorOf) and not the cell's own text.
    cells[EventField::Color] = ColorCellAfterEdit(cells[EventField::Color], editor.eventColor);
    cells[EventField::Url] = editor.url;
    cells[EventField::Rule] = editor.rrule;
    cells[EventField::ExceptDates] = editor.exdate;
    cells[EventDetail::Description] = editor.description;
    cells[EventDetail::Location] = editor.location;
    cells[EventDetail::Category] = editor.category;
    cells[EventDetail::Status] = editor.cancelled ? CString(kCancelledStatus) : CString();
    return true;
}

}  // namespace

// The span looks into a constant array of this file, so it stays valid as long as the program
// runs.
std::span<const PageBinding> GeneralPageBindings() { return kBindings; }

// The map is static because the caller gets a bare pointer to it; RESIZE_MAP_END closes it in
// place of a count.
const ResizeMapEntry* CPropertiesDlg::GetResizeMap() const {
    constexpr unsigned kDown = RESIZE_MOVE_Y;
    constexpr unsigned kRightDown = RESIZE_MOVE_X | RESIZE_MOVE_Y;
    // The event list takes what the sheet grows by; the calendar's options move down below
    // it, their right column and the buttons stay at the right edge, the long boxes widen.
    static const ResizeMapEntry map[] = {
        {IDC_GENERAL_SOURCE_GROUP, RESIZE_GROW_X | RESIZE_GROW_Y},
        {IDC_GENERAL_FILE, RESIZE_GROW_X},
        {IDC_GENERAL_URL, RESIZE_GROW_X},
        {IDC_GENERAL_BROWSE, RESIZE_MOVE_X},
        {IDC_GENERAL_MYSQL_HOST, RESIZE_GROW_X},
        {IDC_GENERAL_MYSQL_DATABASE, RESIZE_GROW_X},
        {IDC_GENERAL_MYSQL_USER, RESIZE_GROW_X},
        {IDC_GENERAL_MYSQL_PASSWORD, RESIZE_GROW_X},
        {IDC_GENERAL_MYSQL_TABLE, RESIZE_GROW_X},
        {IDC_GENERAL_MYSQL_FILTER, RESIZE_GROW_X},
        {IDC_GENERAL_EVENTS, RESIZE_GROW_X | RESIZE_GROW_Y},
        {IDC_GENERAL_ADD, RESIZE_MOVE_X},
        {IDC_GENERAL_EDIT, RESIZE_MOVE_X},
        {IDC_GENERAL_DELETE, RESIZE_MOVE_X},
        {IDC_GENERAL_MOVE_UP, RESIZE_MOVE_X},
        {IDC_GENERAL_MOVE_DOWN, RESIZE_MOVE_X},
        {IDC_GENERAL_CALENDAR_GROUP, RESIZE_GROW_X | RESIZE_MOVE_Y},
        {IDC_GENERAL_WEEK_LABEL, kDown},
        {IDC_GENERAL_WEEK_TEXT, kDown},
        {IDC_GENERAL_LIST_LABEL, kRightDown},
        {IDC_GENERAL_LIST_TEXT, kRightDown},
        {IDC_GENERAL_DAY_LABEL, kDown},
        {IDC_GENERAL_DAY_TEXT, kDown},
        {IDC_GENERAL_MONTH_LABEL, kRightDown},
        {IDC_GENERAL_MONTH_TEXT, kRightDown},
        {IDC_GENERAL_TODAY_LABEL, kDown},
        {IDC_GENERAL_TODAY_TEXT, kDown},
        {IDC_GENERAL_INITIAL_DATE_LABEL, kRightDown},
        {IDC_GENERAL_INITIAL_DATE, kRightDown},
        {IDC_GENERAL_LANGUAGE_LABEL, kDown},
        {IDC_GENERAL_LANGUAGE, kDown},
        {IDC_GENERAL_WEEK_START_LABEL, kRightDown},
        {IDC_GENERAL_WEEK_START, kRightDown},
        {IDC_GENERAL_TIME_ZONE_LABEL, kDown},
        {IDC_GENERAL_TIME_ZONE, kDown},
        {IDC_GENERAL_TIMES_SHOWN_LABEL, kRightDown},
        {IDC_GENERAL_TIMES_SHOWN, kRightDown},
        {IDC_GENERAL_VIEWS_LABEL, kDown},
        {IDC_GENERAL_VIEWS, RESIZE_GROW_X | kDown},
        {IDC_GENERAL_NAVIGATION_LABEL, kDown},
        {IDC_GENERAL_NAVIGATION, RESIZE_GROW_X | kDown},
        {IDC_GENERAL_EXTRA_OPTIONS_LABEL, kDown},
        {IDC_GENERAL_EXTRA_OPTIONS, RESIZE_GROW_X | kDown},
        RESIZE_MAP_END,
    };
    return map;
}

// The four members are references into the base class's copies, which exist by then because a base
// is built before the members. A handler that assigns to accessTable thus changes the copy itself.
// The names must match settings of this page, with the type asked for here.
CPropertiesDlg::CPropertiesDlg()
    : CBoundPage(IDD_GENERAL_PAGE, SettingPage::General, kBindings),
      dataSource(copies.Number("dataSource")),
      localFilePath(copies.Text("localFilePath")),
      accessTable(copies.Text("accessTable")),
      events(copies.List("events")) {}

wxListCtrl* CPropertiesDlg::GetEventList() const {
    return dynamic_cast<wxListCtrl*>(GetDlgItem(IDC_GENERAL_EVENTS));
}

wxChoice* CPropertiesDlg::GetTableList() const {
    return dynamic_cast<wxChoice*>(GetDlgItem(IDC_GENERAL_TABLE));
}

// Columns come before rows, since WriteCells goes by the column count to decide whether to add the
// category; with no columns yet it would add that one first. The handlers are bound once the list
// is filled.
bool CPropertiesDlg::OnInitDialog() {
    CBoundPage::OnInitDialog();
    UpdateSourceControls();
    // Once the sheet runs: a box about the database then stands in front of the sheet.
    if (SettingsOf(dataSource) & kAccessTable) CallAfter([this] { FillTableList(); });
    CDatePickerButton::AttachTo(dynamic_cast<wxTextCtrl*>(GetDlgItem(IDC_GENERAL_INITIAL_DATE)));

    wxListCtrl* list = GetEventList();
    for (int column = 0; column < static_cast<int>(std::size(kColumns)); ++column)
        list->InsertColumn(column, ToWx(kColumns[column]), wxLIST_FORMAT_LEFT);
    for (int row = 0; row < events.GetSize(); ++row)
        InsertRow(list, row, RowOfRecord(events[row]), kept_);
    AutoSizeColumns(list);
    TrimToWholeRows(list);
    // Fitted again whenever the rows or the list's width change, so that no text is cut while
    // there is room and a width dragged by hand does not stay when the texts have changed.
    list->Bind(wxEVT_SIZE, [list](wxSizeEvent& event) {
        // Lets the list's own handling of the new size run as well.
        event.Skip();
        // Put off until the size event has been dealt with, so the columns are fitted to the new
        // width.
        list->CallAfter([list] { AutoSizeColumns(list); });
    });

    // Command events rise from a control to the page, so they are bound here by the control's id
    // and the handlers need no event argument. Size events do not rise, which is why the list's is
    // bound on the list itself.
    auto bind = [this](const auto& type, int id, void (CPropertiesDlg::*handler)()) {
        Bind(
            type, [this, handler](wxEvent&) { (this->*handler)(); }, WindowIdOf(id));
    };
    bind(wxEVT_CHOICE, IDC_GENERAL_DATA_SOURCE, &CPropertiesDlg::OnSourceChanged);
    bind(wxEVT_BUTTON, IDC_GENERAL_BROWSE, &CPropertiesDlg::OnBrowse);
    bind(wxEVT_CHOICE, IDC_GENERAL_TABLE, &CPropertiesDlg::OnTableChosen);
    WhenListOpens(GetTableList(), [this] { OnTableListOpened(); });
    bind(wxEVT_BUTTON, IDC_GENERAL_ADD, &CPropertiesDlg::OnAdd);
    bind(wxEVT_BUTTON, IDC_GENERAL_EDIT, &CPropertiesDlg::OnEdit);
    bind(wxEVT_LIST_ITEM_ACTIVATED, IDC_GENERAL_EVENTS, &CPropertiesDlg::OnEdit);
    bind(wxEVT_BUTTON, IDC_GENERAL_DELETE, &CPropertiesDlg::OnDelete);
    bind(wxEVT_BUTTON, IDC_GENERAL_MOVE_UP, &CPropertiesDlg::OnMoveUp);
    bind(wxEVT_BUTTON, IDC_GENERAL_MOVE_DOWN, &CPropertiesDlg::OnMoveDown);
    // Both events are needed: a selection that is dropped with no other row taking its place must
    // switch the buttons off.
    bind(wxEVT_LIST_ITEM_SELECTED, IDC_GENERAL_EVENTS, &CPropertiesDlg::UpdateRowButtons);
    bind(wxEVT_LIST_ITEM_DESELECTED, IDC_GENERAL_EVENTS, &CPropertiesDlg::UpdateRowButtons);
    UpdateRowButtons();
    return true;
}

// With three rows, row 0 can only move down and row 2 only up. With no selection row is -1 and all
// four buttons are off. Called after each change of the rows or the selection made in code, as the
// count matters too.
void CPropertiesDlg::UpdateRowButtons() {
    wxListCtrl* list = GetEventList();
    const int row = SelectedRow(list);
    const int count = list->GetItemCount();
    GetDlgItem(IDC_GENERAL_EDIT)->Enable(row >= 0);
    GetDlgItem(IDC_GENERAL_DELETE)->Enable(row >= 0);
    GetDlgItem(IDC_GENERAL_MOVE_UP)->Enable(row > 0);
    GetDlgItem(IDC_GENERAL_MOVE_DOWN)->Enable(row >= 0 && row < count - 1);
}

void CPropertiesDlg::UpdateSourceControls() {
    for (const SourceControls& group : SourceControlsTable()) {
        // For a control listed in more than one group the last of them decides, because each group
        // calls Show in turn.
        const bool shown = SourceShows(dataSource, group);
        for (int id : group.ids)
            if (wxWindow* control = GetDlgItem(id)) control->Show(shown);
    }
    // The file and the URL share one label, whose text follows the kind of source.
    const bool online = (SettingsOf(dataSource) & kOnlineFile) != 0;
    if (wxWindow* label = GetDlgItem(IDC_GENERAL_FILE_LABEL))
        label->SetLabel(ToWx(online ? kGeneralUrlLabel : kGeneralFileLabel));
}

// The boxes are taken over first, so that dataSource and localFilePath below are what the page
// shows now. Coming back to Access with the same file keeps the list already read.
void CPropertiesDlg::OnSourceChanged() {
    UpdateData(true);
    UpdateSourceControls();
    // The designer may only be passing through on the way to another source: the file is read
    // when the table list is opened, or on OK.
    if ((SettingsOf(dataSource) & kAccessTable) && tablesReadFor_ != localFilePath)
        ShowStoredTable();
}

void CPropertiesDlg::ShowStoredTable() {
    wxChoice* box = GetTableList();
    box->Clear();
    // With no value it differs from every path, even an empty one, so opening the list or pressing
    // OK reads the file.
    tablesReadFor_.reset();
    if (accessTable.IsEmpty()) return;
    box->Append(ToWx(accessTable));
    box->SetSelection(0);
}

// Reads the file at the first opening for the path now in the box. FillTableList notes that path,
// so the opening made by OpenList ends at the comparison and does not start another round.
void CPropertiesDlg::OnTableListOpened() {
    UpdateData(true);
    if (tablesReadFor_ == localFilePath) return;
    // Not while the toolkit opens the list. A box about the database cannot stand beside the
    // open list, which holds the pointer: it opens again once filled.
    CallAfter([this] {
        CloseList(GetTableList());
        FillTableList();
        if (!GetTableList()->IsEmpty()) OpenList(GetTableList());
    });
}

void CPropertiesDlg::OnBrowse() {
    const DataSourceRow* source = FindDataSource(dataSource);
    // A number that is in no row of the table is treated as a local CSV file, so the table must
    // have the CsvLocal row.
    const DataSourceRow& kind = source ? *source : *FindDataSource(CsvLocal);
    CFileDialog dialog(true, kind.extension, kind.pattern,
                       OFN_HIDEREADONLY | OFN_EXPLORER | OFN_NOVALIDATE, kind.filter, this);
    // Taken over before the folder is worked out, so a path just typed decides where the dialog
    // opens.
    UpdateData(true);
    dialog.initialFolder = CFileDialog::StartFolder(localFilePath, projectFolder);
    if (dialog.DoModal() != IDOK) return;
    UpdateData(true);
    // Set between the two calls: another UpdateData(true) after it would bring back the old text
    // of the box, and UpdateData(false) shows the new path.
    localFilePath = dialog.GetPathName();
    UpdateData(false);
    if (SettingsOf(dataSource) & kAccessTable) FillTableList();
}

void CPropertiesDlg::FillTableList() {
    wxChoice* box = GetTableList();
    if (!box) return;
    box->Clear();
    // Noted before the early returns, so a path that is empty, missing or fails to read counts as
    // read too, and OK does not repeat the message for it.
    tablesReadFor_ = localFilePath;
    if (localFilePath.IsEmpty() || !PathExists(localFilePath, 0)) return;
    CStringArray names;
    CString message;
    if (!ListAccessTables(localFilePath, names, message))
        AfxMessageBox(message, MB_ICONEXCLAMATION | MB_OK);
    // What was listed before an error stays.
    for (const CString& name : names) box->Append(ToWx(name));
    // With no tables listed accessTable keeps its stored name.
    if (box->IsEmpty()) return;
    int chosen = FindWholeText(*box, accessTable);
    // When the stored table is not among those listed the first one is chosen, and accessTable
    // follows: with "Events" stored and the tables "Items" and "Plans", it becomes "Items".
    box->SetSelection(chosen >= 0 ? chosen : 0);
    accessTable = FromWx(box->GetStringSelection());
}

void CPropertiesDlg::OnTableChosen() {
    wxChoice* box = GetTableList();
    if (box && box->GetSelection() >= 0) accessTable = FromWx(box->GetStringSelection());
}

void CPropertiesDlg::OnAdd() {
    EventRow cells;
    wxListCtrl* list = GetEventList();
    if (!EditInEventEditor(cells, list, siteStructure)) return;
    // The count before the insertion is the index of the new last row.
    const int row = list->GetItemCount();
    InsertRow(list, row, cells, kept_);
    AutoSizeColumns(list);
    SelectRow(list, row);
    UpdateRowButtons();
}

void CPropertiesDlg::OnEdit() {
    wxListCtrl* list = GetEventList();
    const int row = SelectedRow(list);
    if (row < 0) return;
    EventRow cells = ReadRow(list, row, kept_);
    if (!EditInEventEditor(cells, list, siteStructure)) return;
    WriteCells(list, row, cells, kept_);
    AutoSizeColumns(list);
}

// Follows OnEdit but is given its row; one outside the list is ignored. The list must exist, so
// the page has to be open.
void CPropertiesDlg::EditEventAt(int row, const CString& field) {
    wxListCtrl* list = GetEventList();
    if (row < 0 || row >= list->GetItemCount()) return;
    SelectRow(list, row);
    UpdateRowButtons();
    list->SetFocus();
    EventRow cells = ReadRow(list, row, kept_);
    if (!EditInEventEditor(cells, list, siteStructure, field)) return;
    WriteCells(list, row, cells, kept_);
    AutoSizeColumns(list);
}

void CPropertiesDlg::OnDelete() {
    wxListCtrl* list = GetEventList();
    const int row = SelectedRow(list);
    if (row < 0) return;
    // The row's entry in kept_ stays behind, so the indexes held by the other rows remain right.
    list->DeleteItem(row);
    // No neighbor is selected in its place, so pressing Delete twice does not remove two events.
    ClearSelection(list);
    UpdateRowButtons();
}

void CPropertiesDlg::OnMoveUp() {
    wxListCtrl* list = GetEventList();
    const int row = SelectedRow(list);
    if (row <= 0) return;
    // Read before the deletion, which takes the row's texts and item data away.
    EventRow cells = ReadRow(list, row, kept_);
    list->DeleteItem(row);
    InsertRow(list, row - 1, cells, kept_);
    SelectRow(list, row - 1);
    UpdateRowButtons();
}

void CPropertiesDlg::OnMoveDown() {
    wxListCtrl* list = GetEventList();
    const int row = SelectedRow(list);
    if (row < 0 || row >= list->GetItemCount() - 1) return;
    EventRow cells = ReadRow(list, row, kept_);
    // The rows below move up by one, so row + 1 is the place after the former neighbor: of A, B, C
    // with A moved, the list is B, C after this and B, A, C after the insertion.
    list->DeleteItem(row);
    InsertRow(list, row + 1, cells, kept_);
    // Selected as after Move Up, so the next Move Down goes on with the same row.
    SelectRow(list, row + 1);
    UpdateRowButtons();
}

void CPropertiesDlg::OnOK() {
    // The table is chosen among those the file has, as at opening.
    if ((SettingsOf(dataSource) & kAccessTable) && tablesReadFor_ != localFilePath) FillTableList();
    // Rebuilt from nothing in the order of the rows, so moves and deletions reach the setting.
    // This comes before the base class's OnOK, which ends the page's work.
    events.RemoveAll();
    wxListCtrl* list = GetEventList();
    for (int row = 0; row < list->GetItemCount(); ++row)
        events.Add(RecordOfRow(ReadRow(list, row, kept_)));
    CBoundPage::OnOK();
}

void AutoSizeColumns(wxListCtrl* list) { FitColumnsToList(list); }
