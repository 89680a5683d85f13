#include "ui/general_page.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <initializer_list>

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

namespace {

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

// The controls of the settings a source reads (calendar/data_source.h).
struct SourceControls {
    std::initializer_list<int> ids;
    unsigned settings;  // shown when the source reads any of them
};
const SourceControls kSourceControls[] = {
    {{IDC_GENERAL_FILE_LABEL}, kLocalFile | kOnlineFile},
    {{IDC_GENERAL_FILE, IDC_GENERAL_BROWSE}, kLocalFile},
    {{IDC_GENERAL_URL}, kOnlineFile},
    {{IDC_GENERAL_SEPARATOR_LABEL, IDC_GENERAL_SEPARATOR}, kCsvSeparator},
    {{IDC_GENERAL_MYSQL_HOST_LABEL, IDC_GENERAL_MYSQL_HOST, IDC_GENERAL_MYSQL_DATABASE_LABEL,
      IDC_GENERAL_MYSQL_DATABASE, IDC_GENERAL_MYSQL_USER_LABEL, IDC_GENERAL_MYSQL_USER,
      IDC_GENERAL_MYSQL_PASSWORD_LABEL, IDC_GENERAL_MYSQL_PASSWORD, IDC_GENERAL_MYSQL_TABLE_LABEL,
      IDC_GENERAL_MYSQL_TABLE, IDC_GENERAL_MYSQL_FILTER_LABEL, IDC_GENERAL_MYSQL_FILTER},
     kMySql},
    {{IDC_GENERAL_TABLE_LABEL, IDC_GENERAL_TABLE}, kAccessTable},
    {{IDC_GENERAL_EVENTS, IDC_GENERAL_ADD, IDC_GENERAL_EDIT, IDC_GENERAL_DELETE,
      IDC_GENERAL_MOVE_UP, IDC_GENERAL_MOVE_DOWN},
     kEventList},
};

unsigned SettingsOf(int dataSource) {
    const DataSourceRow* source = FindDataSource(dataSource);
    return source ? source->settings : 0;
}

constexpr const char16_t* kColumns[kEventFieldCount + 2] = {
    u"Name",  u"Start Date", u"Start Time", u"End Date", u"End Time",
    u"Color", u"URL",        u"Repeats",    u"Category"};
// The list shows the rule in words; the rule and the exception dates themselves are kept
// beside it, found by the row's item data, and so are the details but the category.
constexpr int kRepeatsColumn = kEventFieldCount;
constexpr int kCategoryColumn = kEventFieldCount + 1;
constexpr EventField kKeptFields[] = {EventField::Rule, EventField::ExceptDates};
constexpr EventDetail kKeptDetails[] = {EventDetail::Description, EventDetail::Location,
                                        EventDetail::Status};

int SelectedRow(wxListCtrl* list) {
    return static_cast<int>(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

void ClearSelection(wxListCtrl* list) {
    for (long row = 0; row < list->GetItemCount(); ++row)
        list->SetItemState(row, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

EventRow ReadRow(wxListCtrl* list, int row, const std::vector<KeptCells>& kept) {
    EventRow cells;
    for (size_t column = 0; column < kEventFieldCount; ++column)
        cells.cells[column] = FromWx(list->GetItemText(row, static_cast<int>(column)));
    cells[EventDetail::Category] = FromWx(list->GetItemText(row, kCategoryColumn));
    const size_t at = static_cast<size_t>(list->GetItemData(row));
    if (at < kept.size()) {
        size_t k = 0;
        for (EventField field : kKeptFields) cells[field] = kept[at][k++];
        for (EventDetail detail : kKeptDetails) cells[detail] = kept[at][k++];
    }
    return cells;
}

void WriteCells(wxListCtrl* list, int row, const EventRow& cells, std::vector<KeptCells>& kept) {
    for (size_t column = 0; column < kEventFieldCount; ++column)
        list->SetItem(row, static_cast<int>(column), ToWx(cells.cells[column]));
    list->SetItem(row, kRepeatsColumn, ToWx(RepeatsText(cells)));
    list->SetItem(row, kCategoryColumn, ToWx(cells[EventDetail::Category]));
    KeptCells& entry = kept.emplace_back();
    size_t k = 0;
    for (EventField field : kKeptFields) entry[k++] = cells[field];
    for (EventDetail detail : kKeptDetails) entry[k++] = cells[detail];
    list->SetItemData(row, static_cast<long>(kept.size() - 1));
}

void InsertRow(wxListCtrl* list, int row, const EventRow& cells, std::vector<KeptCells>& kept) {
    list->InsertItem(row, ToWx(cells[EventField::Title]));
    WriteCells(list, row, cells, kept);
}

// The categories of the list's rows, each once, in the order they first come: what the Event
// editor offers.
CStringArray ListedCategories(wxListCtrl* list) {
    CStringArray names;
    for (int row = 0; row < list->GetItemCount(); ++row) {
        const CString name = FromWx(list->GetItemText(row, kCategoryColumn));
        bool known = name.IsEmpty();
        for (const CString& kept : names) known = known || kept == name;
        if (!known) names.Add(name);
    }
    return names;
}

// The Event editor over a row's cells, offering the categories given; true (and the cells
// changed) when it ends with OK.
bool EditInEventEditor(EventRow& cells, CXmlDocument* siteStructure,
                       const CStringArray& categories) {
    CAddDataSetDlg editor;
    editor.description = cells[EventDetail::Description];
    editor.location = cells[EventDetail::Location];
    editor.category = cells[EventDetail::Category];
    editor.cancelled = cells[EventDetail::Status].IsEmpty() ? 0 : 1;
    editor.categories = categories;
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
    if (editor.DoModal() != IDOK) return false;
    cells[EventField::Title] = editor.title;
    cells[EventField::StartDate] = editor.startdate;
    cells[EventField::StartTime] = editor.starttime;
    cells[EventField::EndDate] = editor.enddate;
    cells[EventField::EndTime] = editor.endtime;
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

std::span<const PageBinding> GeneralPageBindings() { return kBindings; }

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

    auto bind = [this](const auto& type, int id, void (CPropertiesDlg::*handler)()) {
        Bind(
            type, [this, handler](wxEvent&) { (this->*handler)(); }, WindowIdOf(id));
    };
    bind(wxEVT_CHOICE, IDC_GENERAL_DATA_SOURCE, &CPropertiesDlg::OnSourceChanged);
    bind(wxEVT_BUTTON, IDC_GENERAL_BROWSE, &CPropertiesDlg::OnBrowse);
    bind(wxEVT_CHOICE, IDC_GENERAL_TABLE, &CPropertiesDlg::OnTableChosen);
    bind(wxEVT_BUTTON, IDC_GENERAL_ADD, &CPropertiesDlg::OnAdd);
    bind(wxEVT_BUTTON, IDC_GENERAL_EDIT, &CPropertiesDlg::OnEdit);
    bind(wxEVT_LIST_ITEM_ACTIVATED, IDC_GENERAL_EVENTS, &CPropertiesDlg::OnEdit);
    bind(wxEVT_BUTTON, IDC_GENERAL_DELETE, &CPropertiesDlg::OnDelete);
    bind(wxEVT_BUTTON, IDC_GENERAL_MOVE_UP, &CPropertiesDlg::OnMoveUp);
    bind(wxEVT_BUTTON, IDC_GENERAL_MOVE_DOWN, &CPropertiesDlg::OnMoveDown);
    return true;
}

void CPropertiesDlg::UpdateSourceControls() {
    for (const SourceControls& group : kSourceControls) {
        const bool shown = (group.settings & SettingsOf(dataSource)) != 0;
        for (int id : group.ids)
            if (wxWindow* control = GetDlgItem(id)) control->Show(shown);
    }
    const bool online = (SettingsOf(dataSource) & kOnlineFile) != 0;
    if (wxWindow* label = GetDlgItem(IDC_GENERAL_FILE_LABEL))
        label->SetLabel(online ? "URL:" : "Filename:");
}

void CPropertiesDlg::OnSourceChanged() {
    UpdateData(true);
    UpdateSourceControls();
    if (SettingsOf(dataSource) & kAccessTable) FillTableList();
}

void CPropertiesDlg::OnBrowse() {
    const DataSourceRow* source = FindDataSource(dataSource);
    const DataSourceRow& kind = source ? *source : *FindDataSource(CsvLocal);
    CFileDialog dialog(true, kind.extension, kind.pattern,
                       OFN_HIDEREADONLY | OFN_EXPLORER | OFN_NOVALIDATE, kind.filter, this);
    UpdateData(true);
    dialog.initialFolder = CFileDialog::StartFolder(localFilePath, projectFolder);
    if (dialog.DoModal() != IDOK) return;
    UpdateData(true);
    localFilePath = dialog.GetPathName();
    UpdateData(false);
    if (SettingsOf(dataSource) & kAccessTable) FillTableList();
}

void CPropertiesDlg::FillTableList() {
    wxChoice* box = GetTableList();
    if (!box) return;
    box->Clear();
    if (localFilePath.IsEmpty() || !PathExists(localFilePath, 0)) return;
    CStringArray names;
    CString message;
    if (!ListAccessTables(localFilePath, names, message))
        AfxMessageBox(message, MB_ICONEXCLAMATION | MB_OK);
    // What was listed before an error stays.
    for (const CString& name : names) box->Append(ToWx(name));
    if (box->IsEmpty()) return;
    int chosen = FindWholeText(*box, accessTable);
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
    if (!EditInEventEditor(cells, siteStructure, ListedCategories(list))) return;
    InsertRow(list, list->GetItemCount(), cells, kept_);
}

void CPropertiesDlg::OnEdit() {
    wxListCtrl* list = GetEventList();
    const int row = SelectedRow(list);
    if (row < 0) return;
    EventRow cells = ReadRow(list, row, kept_);
    if (EditInEventEditor(cells, siteStructure, ListedCategories(list)))
        WriteCells(list, row, cells, kept_);
}

void CPropertiesDlg::OnDelete() {
    wxListCtrl* list = GetEventList();
    const int row = SelectedRow(list);
    if (row < 0) return;
    list->DeleteItem(row);
    ClearSelection(list);
}

void CPropertiesDlg::OnMoveUp() {
    wxListCtrl* list = GetEventList();
    const int row = SelectedRow(list);
    if (row <= 0) return;
    EventRow cells = ReadRow(list, row, kept_);
    list->DeleteItem(row);
    InsertRow(list, row - 1, cells, kept_);
    ClearSelection(list);
    list->SetItemState(row - 1, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                       wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

void CPropertiesDlg::OnMoveDown() {
    wxListCtrl* list = GetEventList();
    const int row = SelectedRow(list);
    if (row < 0 || row >= list->GetItemCount() - 1) return;
    EventRow cells = ReadRow(list, row, kept_);
    list->DeleteItem(row);
    InsertRow(list, row + 1, cells, kept_);
    ClearSelection(list);
}

void CPropertiesDlg::OnOK() {
    events.RemoveAll();
    wxListCtrl* list = GetEventList();
    for (int row = 0; row < list->GetItemCount(); ++row)
        events.Add(RecordOfRow(ReadRow(list, row, kept_)));
    CBoundPage::OnOK();
}

void AutoSizeColumns(wxListCtrl* list) { FitColumnsToList(list); }
