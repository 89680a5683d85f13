/*
 * Plays a user at the General page of the property sheet and checks what the page shows and what
 * it stores. A test fills a calendar, then RunSheet opens the sheet on it and runs the first
 * callback, which clicks, types and ends with OK or Cancel. Where a button opens a further dialog,
 * a second callback answers it. What OK stored is checked in the calendar after RunSheet, while
 * the page's controls are looked at inside the callback. The small helpers turn list rows and
 * event records into plain strings, so that a whole list is compared in one step.
 */
#include "ui/general_page.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <set>
#include <string>
#include <vector>

#include "controls/property_sheet.h"
#include "core/extension.h"
#include "resources/dialog_list.h"
#include "tests/support/calendar_sheet.h"
#include "tests/support/gui_app.h"
#include "tests/support/gui_input.h"
#include "tests/support/message_capture.h"
#include "tests/support/private_odbc_driver.h"
#include "tests/support/temp_folder.h"
#include "ui/event_dialog.h"
#include "ui/event_rows.h"

namespace {

std::string Utf8(const wxString& text) { return text.utf8_string(); }

// Gives the records exactly as stored, separators and escapes included. Rows gives what the list
// displays instead, and the two differ in their number of fields.
std::vector<std::string> Records(const CStringArray& events) {
    std::vector<std::string> records;
    for (const CString& record : events) records.push_back(record.ToUtf8());
    return records;
}

// Takes UTF-16 literals, so a test can write its records in the stored form, one string for each
// event.
CStringArray Events(const std::vector<std::u16string>& records) {
    CStringArray events;
    for (const auto& record : records) events.Add(CString(record));
    return events;
}

// The list's rows, each as its cells joined with "|".
std::vector<std::string> Rows(wxListCtrl* list) {
    // Cells are joined without escaping, so empty ones still count: "A|2024-01-01||||#3788d8||" is
    // eight cells, the last two empty. A "|" inside a cell would look like a separator.
    std::vector<std::string> rows;
    for (int row = 0; row < list->GetItemCount(); ++row) {
        std::string text;
        for (int column = 0; column < list->GetColumnCount(); ++column)
            text += (column ? "|" : "") + Utf8(list->GetItemText(row, column));
        rows.push_back(text);
    }
    return rows;
}

// The rows come in ascending order. Comparing the result with a one-element vector therefore
// proves both that this row is selected and that no other is.
std::vector<int> SelectedRows(wxListCtrl* list) {
    std::vector<int> rows;
    for (int row = 0; row < list->GetItemCount(); ++row)
        if (list->GetItemState(row, wxLIST_STATE_SELECTED)) rows.push_back(row);
    return rows;
}

// The ASSERT leaves only this helper when the row has no rectangle, and the calling test goes on.
// Nothing here scrolls, so the row should be in view when it is clicked.
void ClickRow(wxListCtrl* list, int row) {
    wxRect rect;
    ASSERT_TRUE(list->GetItemRect(row, rect));
    // Eight pixels in from the left edge and half the row's height down, which is a point within
    // the row's first cell.
    ClickAt(list, rect.x + 8, rect.y + rect.height / 2);
}

void Click(CPropertiesDlg* page, int id) { ClickOn(FindControl(page, id)); }

// Chooses a file in GTK's file dialog, as the user's double click on it would.
void ChooseFile(wxFileDialog* files, const std::string& path) {
    // On GTK the handle of a wxFileDialog is the native chooser widget, so the GTK calls below
    // work on the very dialog that wx opened.
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(files->GetHandle());
    gtk_file_chooser_set_filename(chooser, path.c_str());
    // The chooser reads the folder before it takes the name.
    EXPECT_TRUE(PumpUntil([&] {
        // GTK returns a newly allocated string, or null while nothing is chosen. Each poll
        // therefore frees its own copy, and g_free accepts null.
        gchar* chosen = gtk_file_chooser_get_filename(chooser);
        const bool taken = chosen && path == chosen;
        g_free(chosen);
        return taken;
    }));
    // The wait above is an EXPECT and not an ASSERT, so this response is sent even after a
    // timeout. Otherwise the modal dialog would stay open with nobody to answer it.
    gtk_dialog_response(GTK_DIALOG(files->GetHandle()), GTK_RESPONSE_ACCEPT);
}

// Adds nothing to GuiTest but gives these tests a suite name of their own.
class GeneralPageTest : public GuiTest {};

// Every control that only some sources show.
const std::set<int> kSourceControls = {
    IDC_GENERAL_FILE_LABEL, IDC_GENERAL_FILE, IDC_GENERAL_URL, IDC_GENERAL_BROWSE,
    IDC_GENERAL_MYSQL_HOST_LABEL, IDC_GENERAL_MYSQL_HOST, IDC_GENERAL_MYSQL_DATABASE_LABEL,
    IDC_GENERAL_MYSQL_DATABASE, IDC_GENERAL_MYSQL_USER_LABEL, IDC_GENERAL_MYSQL_USER,
    IDC_GENERAL_MYSQL_PASSWORD_LABEL, IDC_GENERAL_MYSQL_PASSWORD, IDC_GENERAL_MYSQL_TABLE_LABEL,
    IDC_GENERAL_MYSQL_TABLE, IDC_GENERAL_MYSQL_FILTER_LABEL, IDC_GENERAL_MYSQL_FILTER,
    IDC_GENERAL_SEPARATOR_LABEL, IDC_GENERAL_SEPARATOR, IDC_GENERAL_TABLE_LABEL,
    IDC_GENERAL_TABLE, IDC_GENERAL_EVENTS, IDC_GENERAL_ADD, IDC_GENERAL_EDIT,
    IDC_GENERAL_DELETE, IDC_GENERAL_MOVE_UP, IDC_GENERAL_MOVE_DOWN,
};

// Every id in kSourceControls is checked for each source: those in the case's set must be shown
// and the rest hidden. A control that depends on the source has to be added to kSourceControls, or
// its hiding goes unchecked.
TEST_F(GeneralPageTest, EachSourceShowsItsControlsAndHidesTheOthers) {
    const struct {
        int source;
        std::set<int> shown;
        // The label's text is compared even where the label itself is hidden, as for MySqlOnline
        // and NoSource, which expect the local wording. The "&" marks the mnemonic and is part of
        // what GetLabel returns.
        const char* fileLabel;
    } cases[] = {
        {CsvLocal,
         {IDC_GENERAL_FILE_LABEL, IDC_GENERAL_FILE, IDC_GENERAL_BROWSE, IDC_GENERAL_SEPARATOR_LABEL,
          IDC_GENERAL_SEPARATOR},
         "&Filename:"},
        {CsvOnline,
         {IDC_GENERAL_FILE_LABEL, IDC_GENERAL_URL, IDC_GENERAL_SEPARATOR_LABEL,
          IDC_GENERAL_SEPARATOR},
         "&URL:"},
        {MySqlOnline,
         {IDC_GENERAL_MYSQL_HOST_LABEL, IDC_GENERAL_MYSQL_HOST, IDC_GENERAL_MYSQL_DATABASE_LABEL,
          IDC_GENERAL_MYSQL_DATABASE, IDC_GENERAL_MYSQL_USER_LABEL, IDC_GENERAL_MYSQL_USER,
          IDC_GENERAL_MYSQL_PASSWORD_LABEL, IDC_GENERAL_MYSQL_PASSWORD,
          IDC_GENERAL_MYSQL_TABLE_LABEL, IDC_GENERAL_MYSQL_TABLE, IDC_GENERAL_MYSQL_FILTER_LABEL,
          IDC_GENERAL_MYSQL_FILTER},
         "&Filename:"},
        {AccessLocal,
         {IDC_GENERAL_FILE_LABEL, IDC_GENERAL_FILE, IDC_GENERAL_BROWSE, IDC_GENERAL_TABLE_LABEL,
          IDC_GENERAL_TABLE},
         "&Filename:"},
        {JsonOnline, {IDC_GENERAL_FILE_LABEL, IDC_GENERAL_URL}, "&URL:"},
        {NoSource,
         {IDC_GENERAL_EVENTS, IDC_GENERAL_ADD, IDC_GENERAL_EDIT, IDC_GENERAL_DELETE,
          IDC_GENERAL_MOVE_UP, IDC_GENERAL_MOVE_DOWN},
         "&Filename:"},
        {IcsLocal, {IDC_GENERAL_FILE_LABEL, IDC_GENERAL_FILE, IDC_GENERAL_BROWSE}, "&Filename:"},
        {IcsOnline, {IDC_GENERAL_FILE_LABEL, IDC_GENERAL_URL}, "&URL:"},
    };
    auto calendar = NewCalendar();
    RunSheet(*calendar, [&](CPropertySheet& sheet) {
        CPropertiesDlg* page = GeneralPageOf(&sheet);
        auto* source = ControlOf<wxChoice>(page, IDC_GENERAL_DATA_SOURCE);
        // Walked from the last source back, so every one is reached by a change.
        for (auto c = std::rbegin(cases); c != std::rend(cases); ++c) {
            SCOPED_TRACE(c->source);
            // The source constant doubles as the position in the choice. The assertion after it
            // stops the walk if the keys landed on another entry, since the checks that follow
            // would then compare the wrong case.
            ChooseByKeys(source, c->source);
            ASSERT_EQ(c->source, source->GetSelection());
            EXPECT_EQ(c->source, page->dataSource) << "the change reads the controls";
            for (int id : kSourceControls)
                EXPECT_EQ(c->shown.count(id) == 1, FindControl(page, id)->IsShown()) << id;
            EXPECT_EQ(c->fileLabel, Utf8(FindControl(page, IDC_GENERAL_FILE_LABEL)->GetLabel()));
            // The language box stands outside kSourceControls: it must stay visible whichever
            // source is chosen.
            EXPECT_TRUE(FindControl(page, IDC_GENERAL_LANGUAGE)->IsShown());
            if (c->source == MySqlOnline) SaveScreenshot(&sheet, "general-page-mysql");
            if (c->source == IcsOnline) SaveScreenshot(&sheet, "general-page-ics-feed");
        }
        PressCancel(&sheet);
    });
}

// Types a value under several sources in turn and comes back to the first. Fields hidden by a
// switch must keep their text, and OK must store them along with those in sight.
TEST_F(GeneralPageTest, SwitchingSourcesKeepsWhatWasTypedAndTheEventList) {
    auto calendar = NewCalendar();
    // On OK the page rebuilds each record from its list row, which may change the number of
    // separators. The expected records take the same way through RowOfRecord and RecordOfRow, so
    // only a real change of content makes a difference.
    std::vector<std::string> before;
    for (const CString& record : calendar->events)
        before.push_back(RecordOfRow(RowOfRecord(record)).ToUtf8());
    RunSheet(*calendar, [&](CPropertySheet& sheet) {
        CPropertiesDlg* page = GeneralPageOf(&sheet);
        auto* source = ControlOf<wxChoice>(page, IDC_GENERAL_DATA_SOURCE);
        auto* list = page->GetEventList();
        const std::vector<std::string> rows = Rows(list);
        ChooseByKeys(source, CsvLocal);
        TypeInto(FindControl(page, IDC_GENERAL_FILE), "/data/events.csv");
        TypeInto(FindControl(page, IDC_GENERAL_SEPARATOR), ",");
        ChooseByKeys(source, MySqlOnline);
        TypeInto(FindControl(page, IDC_GENERAL_MYSQL_HOST), "db.example.org");
        ChooseByKeys(source, IcsOnline);
        TypeInto(FindControl(page, IDC_GENERAL_URL), "https://example.org/club.ics");
        ChooseByKeys(source, NoSource);
        // The list was hidden during the switches above. It is read again once NoSource shows it.
        EXPECT_EQ(rows, Rows(list));
        ChooseByKeys(source, IcsLocal);
        EXPECT_EQ("/data/events.csv",
                  Utf8(ControlOf<wxTextCtrl>(page, IDC_GENERAL_FILE)->GetValue()))
            << "the local sources share the file name";
        ChooseByKeys(source, CsvLocal);
        EXPECT_EQ("/data/events.csv",
                  Utf8(ControlOf<wxTextCtrl>(page, IDC_GENERAL_FILE)->GetValue()));
        PressOk(&sheet);
    });
    // The source left selected is CsvLocal, yet the address typed under IcsOnline and the host
    // typed under MySqlOnline are stored too.
    EXPECT_EQ(CsvLocal, calendar->dataSource);
    EXPECT_EQ(CString(u"https://example.org/club.ics"), calendar->onlineFilePath);
    EXPECT_EQ(CString(u"/data/events.csv"), calendar->localFilePath);
    EXPECT_EQ(CString(u","), calendar->csvSeparator);
    EXPECT_EQ(CString(u"db.example.org"), calendar->mysqlHost);
    EXPECT_EQ(before, Records(calendar->events))
        << "the events come back from the list whatever the source";
}

// The first callback presses Browse, and the second answers the file dialog that this opens. What
// the dialog offered is noted there and compared after the sheet has closed.
TEST_F(GeneralPageTest, BrowseOffersTheFilesOfTheSource) {
    REQUIRE_ACCESS_DRIVER();
    const struct {
        int source;
        const char* wildcard;
        // An empty path means that the dialog is cancelled.
        std::string chosen;
        // An empty folder is not compared. The first Access case names a file that does not exist
        // in a folder that does: Browse must still open in that folder.
        std::string typed, folder;  // the path in the box, the folder Browse opens in
    } cases[] = {
        {CsvLocal, "CSV (*.csv)|*.csv|All files (*.*)|*", "", "/before/file", ""},
        {IcsLocal, "iCalendar (*.ics)|*.ics|All files (*.*)|*", "", "", ""},
        {AccessLocal, "MS Access Database (*.mdb)|*.mdb|All files (*.*)|*", "",
         AccessFixturesDir() + "/no-such.mdb", AccessFixturesDir()},
        {AccessLocal, "MS Access Database (*.mdb)|*.mdb|All files (*.*)|*",
         AccessFixturesDir() + "/club.mdb", AccessFixturesDir() + "/events.mdb",
         AccessFixturesDir()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        auto calendar = NewCalendar();
        calendar->dataSource = c.source;
        calendar->localFilePath = CString::FromUtf8(c.typed);
        std::string wildcard, folder;
        std::vector<std::string> tables;
        RunSheet(
            *calendar,
            [&](CPropertySheet& sheet) {
                CPropertiesDlg* page = GeneralPageOf(&sheet);
                // The table list is read right after this click, so the test counts on the file
                // dialog having been answered by the time Click returns.
                Click(page, IDC_GENERAL_BROWSE);
                wxChoice* list = page->GetTableList();
                for (unsigned i = 0; i < list->GetCount(); ++i)
                    tables.push_back(Utf8(list->GetString(i)));
                PressOk(&sheet);
            },
            [&](wxDialog* dialog) {
                // The callback receives a plain wxDialog. The cast makes sure that Browse opened a
                // file dialog before its wildcard and folder are asked for.
                auto* files = dynamic_cast<wxFileDialog*>(dialog);
                ASSERT_NE(nullptr, files);
                wildcard = Utf8(files->GetWildcard());
                folder = Utf8(files->GetDirectory());
                if (c.chosen.empty())
                    files->EndModal(wxID_CANCEL);
                else
                    ChooseFile(files, c.chosen);
            });
        EXPECT_EQ(c.wildcard, wildcard);
        if (!c.folder.empty()) {
            EXPECT_EQ(c.folder, folder) << "the typed file's folder";
        }
        // Cancelling must leave the typed path alone. Choosing a file replaces it and also fills
        // the table list.
        if (c.chosen.empty()) {
            EXPECT_EQ(CString::FromUtf8(c.typed), calendar->localFilePath);
        } else {
            EXPECT_EQ(c.chosen, calendar->localFilePath.ToUtf8());
            EXPECT_EQ((std::vector<std::string>{"Club Schedule", "Officials"}), tables)
                << "a file chosen for the Access source lists its tables";
            // Nobody picked a table here: the one stored is the first of the two listed.
            EXPECT_EQ(CString(u"Club Schedule"), calendar->accessTable);
        }
    }
}

// Opens the sheet with the Access source already chosen and presses OK without touching anything.
// This shows how the stored table name is matched with the tables in the file, and what happens
// when there are none to match.
TEST_F(GeneralPageTest, TheTableListShowsTheTablesOfTheAccessFile) {
    REQUIRE_ACCESS_DRIVER();
    TempFolder folder;
    folder.Write("notes.mdb", "not a database at all\n");
    // The order counts as well, because whole vectors are compared. The first entry is the one
    // selected when the stored name is not found.
    const std::vector<std::string> eventsTables = {"Events", "Holidays", "Team Events",
                                                   "Tags",   "Semicolons", "Typed"};
    const struct {
        const char* why;
        std::string file;
        const char16_t* accessTable;
        std::vector<std::string> listed;
        // With tables listed this is one of them, in the file's spelling: "holidays" becomes
        // "Holidays", while "Team" matches nothing and becomes "Events". With no tables listed the
        // old name stays, so a file that cannot be read does not lose the setting.
        const char16_t* stored;  // accessTable after OK
        bool message;
    } cases[] = {
        {"the stored table, whatever its case", AccessFixturesDir() + "/events.mdb", u"holidays",
         eventsTables, u"Holidays", false},
        {"a table the file lacks: the first one", AccessFixturesDir() + "/events.mdb", u"Nope",
         eventsTables, u"Events", false},
        {"no prefix match: 'Team' is not 'Team Events'", AccessFixturesDir() + "/events.mdb",
         u"Team", eventsTables, u"Events", false},
        {"a database without tables", AccessFixturesDir() + "/no-tables.mdb", u"Holidays", {},
         u"Holidays", false},
        {"a missing file", folder.str() + "/missing.mdb", u"Holidays", {}, u"Holidays", false},
        {"a folder", folder.str(), u"Holidays", {}, u"Holidays", false},
        {"a file that is no database", folder.str() + "/notes.mdb", u"Holidays", {}, u"Holidays",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto calendar = NewCalendar();
        calendar->dataSource = AccessLocal;
        calendar->localFilePath = CString::FromUtf8(c.file);
        calendar->accessTable = c.accessTable;
        // Created before the sheet opens, because with this source the file is read without any
        // further action by the user.
        MessageCapture messages;
        std::vector<std::string> listed;
        RunSheet(*calendar, [&](CPropertySheet& sheet) {
            wxChoice* list = GeneralPageOf(&sheet)->GetTableList();
            for (unsigned i = 0; i < list->GetCount(); ++i)
                listed.push_back(Utf8(list->GetString(i)));
            // An empty list has no selection to compare. What then happens to the stored name is
            // checked after OK.
            if (!listed.empty()) {
                EXPECT_EQ(c.stored, CString::FromUtf8(Utf8(list->GetStringSelection())));
            }
            PressOk(&sheet);
        });
        EXPECT_EQ(c.listed, listed);
        EXPECT_EQ(CString(c.stored), calendar->accessTable);
        // Only the text file posing as a database gives a message. A missing file, a folder and a
        // database without tables stay silent. Being an ASSERT, it also protects the access to the
        // first message below.
        ASSERT_EQ(c.message ? 1u : 0u, messages.shown().size());
        if (c.message) {
            // The type holds the buttons and the icon in one number, and the mask keeps the icon
            // bits alone.
            EXPECT_EQ(MB_ICONEXCLAMATION, messages.shown()[0].type & MB_ICONMASK);
        }
    }
}

// The arrow keys walk the sources one by one, past the Access source, whose file is no
// database: nothing reads it until its table list is opened.
TEST_F(GeneralPageTest, ArrowingThroughTheSourcesReadsNoFile) {
    TempFolder folder;
    folder.Write("notes.mdb", "not a database at all\n");
    auto calendar = NewCalendar();
    calendar->localFilePath = CString::FromUtf8(folder.str() + "/notes.mdb");
    calendar->accessTable = u"Holidays";
    MessageCapture messages;
    RunSheet(*calendar, [&](CPropertySheet& sheet) {
        CPropertiesDlg* page = GeneralPageOf(&sheet);
        auto* source = ControlOf<wxChoice>(page, IDC_GENERAL_DATA_SOURCE);
        // Pumping the events lets the focus arrive before the first key is sent, or that key could
        // go to another control.
        source->SetFocus();
        Pump();
        std::vector<int> walked;
        // The walk starts at entry 5. Five steps up reach 0, seven down reach 7, the last entry,
        // and four up end at 3, the Access source. That entry is passed twice on the way before
        // the walk stops on it.
        for (int key : {WXK_UP, WXK_UP, WXK_UP, WXK_UP, WXK_UP, WXK_DOWN, WXK_DOWN, WXK_DOWN,
                        WXK_DOWN, WXK_DOWN, WXK_DOWN, WXK_DOWN, WXK_UP, WXK_UP, WXK_UP, WXK_UP}) {
            PressKey(key);
            walked.push_back(source->GetSelection());
        }
        EXPECT_EQ((std::vector<int>{4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3}), walked)
            << "every key moves one source on";
        EXPECT_TRUE(messages.shown().empty()) << "no box about the file on the way";
        // Until the file is read, the list holds the stored name as its single entry, so the user
        // still sees which table is set.
        wxChoice* tables = page->GetTableList();
        ASSERT_EQ(1u, tables->GetCount());
        EXPECT_EQ("Holidays", Utf8(tables->GetString(0))) << "the stored table, unread";

        ClickOn(tables);
        // The click is handled by the event loop, so the message is waited for. The failed read
        // also takes the stored name out of the list, as the next check shows.
        EXPECT_TRUE(PumpUntil([&] { return messages.shown().size() == 1; }))
            << "opening the list reads the file, which says what is wrong with it";
        EXPECT_TRUE(tables->IsEmpty());
        PressCancel(&sheet);
    });
}

// Switching to the Access source does not list the tables yet. Whether the user opens the list or
// presses OK at once, the stored name must end up in the file's spelling.
TEST_F(GeneralPageTest, OkReadsTheTablesOfAFileNotListedYet) {
    REQUIRE_ACCESS_DRIVER();
    auto calendar = NewCalendar();
    calendar->localFilePath = CString::FromUtf8(AccessFixturesDir() + "/events.mdb");
    calendar->accessTable = u"holidays";
    for (bool opened : {true, false}) {
        SCOPED_TRACE(opened ? "the list opened first" : "OK at once");
        // The calendar is shared by both passes, and the first one stores AccessLocal and
        // "Holidays". Both are set back, or the second pass would start from the result it is
        // meant to prove.
        calendar->dataSource = NoSource;
        calendar->accessTable = u"holidays";
        RunSheet(*calendar, [&](CPropertySheet& sheet) {
            CPropertiesDlg* page = GeneralPageOf(&sheet);
            ChooseByKeys(ControlOf<wxChoice>(page, IDC_GENERAL_DATA_SOURCE), AccessLocal);
            if (opened) {
                wxChoice* tables = page->GetTableList();
                ClickOn(tables);
                // Before the file is read the list has one entry, the stored name. Six is the
                // number of tables in events.mdb, so this count shows that the read is done.
                EXPECT_TRUE(PumpUntil([&] { return tables->GetCount() == 6; }));
                EXPECT_EQ("Holidays", Utf8(tables->GetStringSelection()));
                // The open list has to take this key. If it reached the sheet, the sheet would
                // close and PressOk below would have nothing to confirm.
                PressKey(WXK_ESCAPE);
                Pump();
                ASSERT_TRUE(sheet.IsModal()) << "Escape closes the list, not the sheet";
            }
            PressOk(&sheet);
        });
        EXPECT_EQ(AccessLocal, calendar->dataSource);
        EXPECT_EQ(CString(u"Holidays"), calendar->accessTable) << "the file's own spelling";
    }
}

TEST_F(GeneralPageTest, ChoosingATableStoresIt) {
    REQUIRE_ACCESS_DRIVER();
    auto calendar = NewCalendar();
    calendar->dataSource = AccessLocal;
    calendar->localFilePath = CString::FromUtf8(AccessFixturesDir() + "/events.mdb");
    calendar->accessTable = u"Events";
    RunSheet(*calendar, [&](CPropertySheet& sheet) {
        // Entries count from zero: Events, Holidays, Team Events. Index 2 is therefore the name
        // expected after OK.
        ChooseByKeys(GeneralPageOf(&sheet)->GetTableList(), 2);
        PressOk(&sheet);
    });
    EXPECT_EQ(CString(u"Team Events"), calendar->accessTable);
}

TEST_F(GeneralPageTest, TheEventListMovesAndDeletesRowsByTheSelection) {
    auto calendar = NewCalendar();
    // The records have six, seven, seven and eight fields, so the list is tried with a short
    // record, two full ones and one with a repeat rule.
    calendar->events = Events({u"A|2024-01-01||||#3788d8", u"B|2024-01-02|10:00||||./index.html",
                               u"C|2024-01-03|||||", u"D|2024-01-04|||||x|eighth"});
    RunSheet(*calendar, [&](CPropertySheet& sheet) {
        CPropertiesDlg* page = GeneralPageOf(&sheet);
        wxListCtrl* list = page->GetEventList();
        const std::vector<std::string> start = Rows(list);
        ASSERT_EQ(4u, start.size());
        EXPECT_EQ("A|2024-01-01||||#3788d8||", start[0])
            << "a missing seventh field is empty, and so is the Repeats cell";
        EXPECT_EQ("D|2024-01-04|||||x|eighth", start[3])
            << "an eighth field is the rule: shown as stored when it does not read";

        // Which of Edit, Delete, Move Up and Move Down would do something.
        auto enabled = [&] {
            std::string buttons;
            for (int id :
                 {IDC_GENERAL_EDIT, IDC_GENERAL_DELETE, IDC_GENERAL_MOVE_UP, IDC_GENERAL_MOVE_DOWN})
                buttons += FindControl(page, id)->IsEnabled() ? '1' : '0';
            return buttons;
        };
        EXPECT_EQ("0000", enabled()) << "without a selection";

        ClickRow(list, 0);
        EXPECT_EQ(std::vector<int>{0}, SelectedRows(list));
        EXPECT_EQ("1101", enabled()) << "the first row cannot move up";
        ClickRow(list, 3);
        EXPECT_EQ("1110", enabled()) << "the last row cannot move down";

        // Row 2 is C. Moving it up gives A, C, B, D, and a second time C, A, B, D. Only the first
        // move is preceded by a click on a row: the later ones work because the selection travels
        // with the row.
        ClickRow(list, 2);
        Click(page, IDC_GENERAL_MOVE_UP);
        EXPECT_EQ((std::vector<std::string>{start[0], start[2], start[1], start[3]}), Rows(list));
        EXPECT_EQ(std::vector<int>{1}, SelectedRows(list)) << "Move Up keeps the row selected";
        // The keyboard focus has to move along with the selection, or the arrow keys would go on
        // from the old place.
        EXPECT_TRUE(list->GetItemState(1, wxLIST_STATE_FOCUSED));
        Click(page, IDC_GENERAL_MOVE_UP);
        EXPECT_EQ((std::vector<std::string>{start[2], start[0], start[1], start[3]}), Rows(list));

        Click(page, IDC_GENERAL_MOVE_DOWN);
        EXPECT_EQ((std::vector<std::string>{start[0], start[2], start[1], start[3]}), Rows(list));
        EXPECT_EQ(std::vector<int>{1}, SelectedRows(list)) << "Move Down keeps it selected too";
        // Two moves up and two down bring back the starting order, so the delete below works on
        // known rows.
        Click(page, IDC_GENERAL_MOVE_DOWN);
        EXPECT_EQ((std::vector<std::string>{start[0], start[1], start[2], start[3]}), Rows(list))
            << "so a second Move Down moves it on";

        // Row 0 is A again, so B, C and D are left. With nothing selected after the delete, all
        // four buttons go back to disabled.
        ClickRow(list, 0);
        Click(page, IDC_GENERAL_DELETE);
        EXPECT_EQ((std::vector<std::string>{start[1], start[2], start[3]}), Rows(list));
        EXPECT_TRUE(SelectedRows(list).empty()) << "no row is selected after a delete";
        EXPECT_EQ("0000", enabled());
        PressOk(&sheet);
    });
    EXPECT_EQ((std::vector<std::string>{"B|2024-01-02|10:00||||./index.html", "C|2024-01-03|||||",
                                        "D|2024-01-04|||||x|eighth|"}),
              Records(calendar->events))
        << "every record has seven fields: a six-field one gains one; one with a rule keeps it";
}

// Drives the Event editor that Add or Edit opened: types into the boxes given and confirms.
struct EditorInput {
    // An empty text leaves the box as the editor opened it, so {"", ""} confirms an event
    // unchanged. It cannot be used to clear a box.
    std::string name, startDate;
    bool cancel = false;
};

void DriveEditor(wxDialog* dialog, const EditorInput& input) {
    auto* editor = dynamic_cast<CAddDataSetDlg*>(dialog);
    // If another kind of dialog came up, the helper returns here before it presses any button.
    ASSERT_NE(nullptr, editor);
    if (!input.name.empty()) TypeInto(FindControl(editor, IDC_EVENT_NAME), input.name);
    if (!input.startDate.empty())
        TypeInto(FindControl(editor, IDC_EVENT_START_DATE), input.startDate);
    if (input.cancel)
        PressCancel(editor);
    else
        PressOk(editor);
}

TEST_F(GeneralPageTest, AddAndEditGoThroughTheEventEditor) {
    auto calendar = NewCalendar();
    // With two events at the start, the one added below becomes row 2, which the last input then
    // edits.
    calendar->events = Events({u"Lower|2024-01-01||||#3788d8|", u"Named|2024-01-02||||red|"});
    // Collects the colour each editor opened with, one entry for each input below.
    std::vector<COLORREF> editorColors;
    std::vector<EditorInput> inputs = {
        {"Party", "2024-05-01"},  // Add
        {"", "", true},           // Add, cancelled
        {"", ""},                 // Edit row 0 unchanged
        {"", ""},                 // Edit row 1 unchanged
        {"a|b", ""},              // Edit row 2: a "|" typed into the name
    };
    size_t next = 0;
    RunSheet(
        *calendar,
        [&](CPropertySheet& sheet) {
            CPropertiesDlg* page = GeneralPageOf(&sheet);
            wxListCtrl* list = page->GetEventList();
            // A column dragged narrow by hand.
            list->SetColumnWidth(1, 20);
            // The row count is checked straight after, so Click is expected to return only once
            // the second callback has closed the editor.
            Click(page, IDC_GENERAL_ADD);
            EXPECT_EQ(3, list->GetItemCount());
            EXPECT_EQ(std::vector<int>{2}, SelectedRows(list)) << "the added row is selected";
            EXPECT_GE(list->GetColumnWidth(1), list->GetTextExtent("2024-05-01").x)
                << "the columns are fitted to the new rows";
            Click(page, IDC_GENERAL_ADD);
            EXPECT_EQ(3, list->GetItemCount()) << "a cancelled editor adds nothing";
            for (int row : {0, 1, 2}) {
                ClickRow(list, row);
                Click(page, IDC_GENERAL_EDIT);
                EXPECT_EQ(std::vector<int>{row}, SelectedRows(list))
                    << "an edited row stays selected";
            }
            PressOk(&sheet);
        },
        [&](wxDialog* dialog) {
            // Guards the indexing below against an editor that no input was planned for. The check
            // after the sheet covers the opposite case, an editor that never opened.
            ASSERT_LT(next, inputs.size());
            // Read before DriveEditor, so this is the colour the editor started with and not one
            // it was left with.
            if (auto* editor = dynamic_cast<CAddDataSetDlg*>(dialog))
                editorColors.push_back(editor->eventColor);
            DriveEditor(dialog, inputs[next++]);
        });
    EXPECT_EQ(inputs.size(), next);
    // A COLORREF holds blue, green and red from the high byte to the low one, so #3788d8 reads
    // 0x00D88837 and red 0x000000FF. The entries follow the inputs: two for Add, then rows 0, 1
    // and 2.
    EXPECT_EQ((std::vector<COLORREF>{COLOR_DEFAULT, COLOR_DEFAULT, 0x00D88837, 0x000000FF,
                                     COLOR_DEFAULT}),
              editorColors)
        << "an empty cell is no colour; a colour's name opens as the colour the browser draws";
    // The last record keeps the date typed when it was added, because its edit filled in the name
    // alone.
    EXPECT_EQ((std::vector<std::string>{"Lower|2024-01-01||||#3788D8|",
                                        "Named|2024-01-02||||#FF0000|", "a|b|2024-05-01|||||"}),
              Records(calendar->events))
        << "confirmed colours are written upper case; a typed '|' is stored as it is";
}

// An event's details go through the list and the editor: the category in a column of its own
// once an event has one, offered to the other events; the rest kept beside the list, as they
// were, through moves and edits.
TEST_F(GeneralPageTest, TheDetailsOfEventsGoThroughTheListAndTheEditor) {
    auto calendar = NewCalendar();
    // Counted from zero, field 9 is the description, 10 the location, 11 the category and 12 the
    // cancelled mark. Within a record a line break is written as a backslash and "n", and a "|"
    // belonging to the text as a backslash and "|".
    calendar->events = Events({u"Plain|2024-01-01||||||",
                               u"Match|2024-01-02|15:00|||||||"
                               u"Home game\\nbring your pass|Park \\| Gate 3|Home|cancelled",
                               u"Derby|2024-01-03||||||||||Away"});
    std::vector<std::vector<std::string>> offered;
    std::vector<std::string> opened;
    RunSheet(
        *calendar,
        [&](CPropertySheet& sheet) {
            CPropertiesDlg* page = GeneralPageOf(&sheet);
            wxListCtrl* list = page->GetEventList();
            // Eight columns are the usual number. The ninth is there because two of the three
            // events have a category.
            ASSERT_EQ(9, list->GetColumnCount());
            wxListItem header;
            // GetColumn fills in only what the mask asks for. Without it the header text would
            // stay empty.
            header.SetMask(wxLIST_MASK_TEXT);
            list->GetColumn(8, header);
            EXPECT_EQ("Category", Utf8(header.GetText()));
            // The description, the location and the cancelled mark appear in no cell. Only the
            // category is added to the usual eight.
            EXPECT_EQ("Match|2024-01-02|15:00||||||Home", Rows(list)[1]);
            ClickRow(list, 1);
            // The order is now Match, Plain, Derby. The details that the list does not show have
            // to move with their row, which the edit of row 0 then proves.
            Click(page, IDC_GENERAL_MOVE_UP);
            ClickRow(list, 0);
            Click(page, IDC_GENERAL_EDIT);  // the match, unchanged
            ClickRow(list, 2);
            Click(page, IDC_GENERAL_EDIT);  // the derby: a category typed
            PressOk(&sheet);
        },
        [&](wxDialog* dialog) {
            auto* editor = dynamic_cast<CAddDataSetDlg*>(dialog);
            ASSERT_NE(nullptr, editor);
            auto* box = ControlOf<wxComboBox>(editor, IDC_EVENT_CATEGORY);
            std::vector<std::string> items;
            for (unsigned i = 0; i < box->GetCount(); ++i) items.push_back(Utf8(box->GetString(i)));
            offered.push_back(items);
            // Noted before anything is typed, so it shows what the editor was opened with:
            // description, location, category, and an "x" for a cancelled event.
            opened.push_back(
                Utf8(ControlOf<wxTextCtrl>(editor, IDC_EVENT_DESCRIPTION)->GetValue()) + "|" +
                Utf8(ControlOf<wxTextCtrl>(editor, IDC_EVENT_LOCATION)->GetValue()) + "|" +
                Utf8(box->GetValue()) + "|" +
                (ControlOf<wxCheckBox>(editor, IDC_EVENT_CANCELLED)->GetValue() ? "x" : ""));
            // Both edits come through this callback, and the title tells them apart. Match is
            // confirmed as it is, while Derby gets a new category and the cancelled mark.
            if (editor->title == u"Derby") {
                TypeInto(box, "Cup");
                ClickOn(FindControl(editor, IDC_EVENT_CANCELLED));
            }
            PressOk(editor);
        });
    // The escapes are resolved for the user: the description has a real line break and the
    // location a bare "|". Derby has nothing but its category.
    EXPECT_EQ(
        (std::vector<std::string>{"Home game\nbring your pass|Park | Gate 3|Home|x", "||Away|"}),
        opened);
    // The names come in the order of the rows, and Plain adds none. Derby's editor still offers
    // "Away", because "Cup" is typed only after the items were noted.
    EXPECT_EQ((std::vector<std::vector<std::string>>{{"Home", "Away"}, {"Home", "Away"}}), offered)
        << "the categories of the list, each once";
    // Match comes back with its escapes as they were, although it was moved and confirmed in the
    // editor. Plain had eight fields and is written with seven, as an empty tail is not kept.
    // Derby keeps the empty fields in front of its category, or the category would land in the
    // wrong place.
    EXPECT_EQ((std::vector<std::string>{
                  "Match|2024-01-02|15:00|||||||Home game\\nbring your pass|Park \\| Gate 3|Home|"
                  "cancelled",
                  "Plain|2024-01-01|||||", "Derby|2024-01-03||||||||||Cup|cancelled"}),
              Records(calendar->events));
}

// A list whose events have no categories keeps the columns it had.
TEST_F(GeneralPageTest, NoCategoryNoColumn) {
    auto calendar = NewCalendar();
    RunSheet(*calendar, [&](CPropertySheet& sheet) {
        // These are the same eight columns that precede Category when an event has one.
        EXPECT_EQ(8, GeneralPageOf(&sheet)->GetEventList()->GetColumnCount());
        PressCancel(&sheet);
    });
}

TEST_F(GeneralPageTest, AnAddedRowIsSelectedAndScrolledIntoSight) {
    auto calendar = NewCalendar();
    // Thirty more rows make the list longer than its visible part, so a row added at the end comes
    // into sight only by scrolling.
    for (int i = 0; i < 30; ++i) calendar->events.Add(u"Training|2024-01-01|||||");
    RunSheet(
        *calendar,
        [&](CPropertySheet& sheet) {
            CPropertiesDlg* page = GeneralPageOf(&sheet);
            wxListCtrl* list = page->GetEventList();
            Click(page, IDC_GENERAL_ADD);
            const int added = list->GetItemCount() - 1;
            EXPECT_EQ(std::vector<int>{added}, SelectedRows(list));
            // Lets pending layout and scrolling finish before the row is measured.
            Pump();
            wxRect row;
            ASSERT_TRUE(list->GetItemRect(added, row));
            // Contains asks for the whole rectangle, so a row that is cut off at the lower edge
            // fails too.
            EXPECT_TRUE(wxRect(list->GetClientSize()).Contains(row))
                << "the new row is in sight, not below the list's end";
            EXPECT_TRUE(FindControl(page, IDC_GENERAL_EDIT)->IsEnabled());
            PressOk(&sheet);
        },
        [&](wxDialog* dialog) {
            DriveEditor(dialog, {"Party", "2024-05-01"});
        });
    // A new event goes to the end of the array. Only the name and the start date were typed, so
    // the other five fields are empty.
    EXPECT_EQ("Party|2024-05-01|||||", calendar->events[calendar->events.GetSize() - 1].ToUtf8());
}

// Opens the sheet and presses OK without editing anything. The language, the views and the
// navigation must come back letter for letter, even where the text differs in case from the entry
// it selects.
TEST_F(GeneralPageTest, StoredTextsOfTheEditableListsStayAsTheyWere) {
    const struct {
        const char16_t* language;
        const char16_t* views;
        const char16_t* navigation;
        // The position shows that the whole code was matched: "de" has to select its own entry and
        // not "de-at", which stands before it and begins with the same letters.
        int languageEntry;  // the entry the box has selected; -1: not checked
    } cases[] = {
        // "de-at" and "ar-dz", "pt-br", "sr-cyrl", "uz-cy" come first in the list.
        {u"de", u"dayGridMonth,dayGridWeek", u"prev,next", 18},
        {u"ar", u"dayGridMonth,timeGridWeek,timeGridDay,listWeek", u"today prev,next", 8},
        {u"pt", u"listYear", u"", 57},
        {u"sr", u"", u"prevYear,prev,next,nextYear today", 66},
        {u"uz", u"dayGridMonth", u"prev", 74},
        // Letter case picks the entry but the stored text is shown and kept.
        {u"DE", u"DAYGRIDMONTH,DAYGRIDWEEK,DAYGRIDDAY", u"Prev,Next Today", -1},
        {u"xx", u"multiMonthYear", u"next", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CString(c.language).ToUtf8());
        auto calendar = NewCalendar();
        calendar->language = c.language;
        calendar->views = c.views;
        calendar->navigation = c.navigation;
        RunSheet(*calendar, [&](CPropertySheet& sheet) {
            CPropertiesDlg* page = GeneralPageOf(&sheet);
            auto* language = ControlOf<wxComboBox>(page, IDC_GENERAL_LANGUAGE);
            EXPECT_EQ(CString(c.language).ToUtf8(), Utf8(language->GetValue()));
            if (c.languageEntry >= 0) {
                EXPECT_EQ(c.languageEntry, language->GetSelection());
            }
            // The navigation text is not looked at in its box. It is covered by the comparison
            // after OK.
            EXPECT_EQ(CString(c.views).ToUtf8(),
                      Utf8(ControlOf<wxComboBox>(page, IDC_GENERAL_VIEWS)->GetValue()));
            PressOk(&sheet);
        });
        EXPECT_EQ(CString(c.language), calendar->language);
        EXPECT_EQ(CString(c.views), calendar->views);
        EXPECT_EQ(CString(c.navigation), calendar->navigation);
    }
}

}  // namespace
