#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <sys/stat.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/notebook.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "controls/color_picker.h"
#include "controls/property_page.h"
#include "controls/property_sheet.h"
#include "core/extension.h"
#include "core/module.h"
#include "core/settings_table.h"
#include "host/gui/warnings_text.h"
#include "platform/message_box.h"
#include "resources/dialog_list.h"
#include "tests/support/calendar_sheet.h"
#include "tests/support/fixed_date.h"
#include "tests/support/gui_app.h"
#include "tests/support/gui_input.h"
#include "tests/support/message_capture.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"
#include "ui/event_dialog.h"
#include "ui/general_page.h"
#include "ui/help_file.h"
#include "ui/properties.h"
#include "ui/style_page.h"

namespace {

// Every setting as text, walked from the table: what a test compares before and after.
std::vector<std::string> Settings(CSitewrightExtension& calendar) {
    // One line for each table entry, in table order, so the same index in two snapshots means the
    // same setting.
    std::vector<std::string> lines;
    for (const Setting& setting : SettingsTable()) {
        std::ostringstream line;
        line << setting.name << "=";
        // Visit hands over the member with its own type, so the format is picked at compile time.
        // A type without a branch of its own falls to the last one and has to be streamable.
        setting.Visit(calendar, [&](const auto& member) {
            using T = std::decay_t<decltype(member)>;
            if constexpr (std::is_same_v<T, CString>) {
                line << member.ToUtf8();
            } else if constexpr (std::is_same_v<T, CStringArray>) {
                // The brackets keep item borders visible: the items "a" and "b" give [a][b], while
                // a single "ab" gives [ab].
                for (const CString& item : member) line << "[" << item.ToUtf8() << "]";
            } else if constexpr (std::is_same_v<T, CMapStringToString>) {
                std::vector<std::string> entries;
                // GetNextAssoc moves position on and the loop ends when it becomes null, so an
                // empty map adds no entries.
                for (auto position = member.GetStartPosition(); position;) {
                    CString key, value;
                    member.GetNextAssoc(position, key, value);
                    entries.push_back(key.ToUtf8() + ":" + value.ToUtf8());
                }
                // The walk's order is not part of the map's value. Sorted, two maps with the same
                // entries give the same text, however they were filled.
                std::sort(entries.begin(), entries.end());
                for (const std::string& entry : entries) line << "[" << entry << "]";
            } else {
                line << member;
            }
        });
        lines.push_back(line.str());
    }
    return lines;
}

// A calendar whose every setting of the two pages differs from its default, each one a value
// its control can show as it is.
std::unique_ptr<CSitewrightExtension> CalendarWithEverySettingChanged() {
    auto calendar = NewCalendar();
    unsigned color = 0x00102030;
    for (const Setting& setting : SettingsTable()) {
        // Settings that belong to neither page keep their defaults, as no control shows them.
        if (setting.page == SettingPage::None) continue;
        // The accessor's pointer is null when the setting cannot be reached as a number, and then
        // nothing is written. Otherwise the last choice offered is taken, or 0 where there is no
        // list of choices.
        if (int* number = setting.Number(*calendar))
            *number = setting.choices.empty() ? 0 : setting.choices.back().number;
        // The step is added before storing, so the first colour is 0x00132537 and the second
        // 0x00162A3E. No two settings share a colour, which would show up a mix-up between them.
        if (unsigned* value = setting.Color(*calendar)) *value = color += 0x00030507;
        if (CString* text = setting.Text(*calendar))
            *text = CString::FromUtf8(std::string("my ") + setting.name);
        if (CStringArray* list = setting.List(*calendar)) {
            // Both events have seven fields: the first fills them all, the second only its name
            // and date, so full and nearly empty rows both pass through the page.
            list->RemoveAll();
            list->Add(u"One|2024-02-01|09:00|2024-02-01|10:00|#123456|https://example.org/");
            list->Add(u"Two|2024-02-02|||||");
        }
    }
    // These assignments have to follow the loop, which would otherwise overwrite them with its
    // general values.
    calendar->dataSource = MySqlOnline;
    calendar->language = u"de";  // "de-at" comes first in the list
    calendar->fontSize = 14;
    calendar->titleFontSize = 20;
    calendar->fontFamily = u"Liberation Serif";
    // Makes breakpoint 2 the loaded one. OK then stores under the key "2", where the test of OK
    // finds "14", the font size set above.
    calendar->LoadBreakpointData(2, 0);
    return calendar;
}

class PropertySheetTest : public GuiTest {};

TEST_F(PropertySheetTest, TwoPagesWithOkCancelAndHelpAndNoApply) {
    auto calendar = NewCalendar();
    RunSheet(*calendar, [&](CPropertySheet& sheet) {
        EXPECT_EQ("Dayloom", sheet.GetTitle());
        // Asserted, not just expected, because the lines below ask for pages 0 and 1 by index.
        ASSERT_EQ(2, sheet.GetPageCount());
        EXPECT_EQ("General", sheet.GetTabControl()->GetPageText(0));
        EXPECT_EQ("Style", sheet.GetTabControl()->GetPageText(1));
        EXPECT_EQ(0, sheet.GetActiveIndex());
        EXPECT_NE(nullptr, sheet.FindWindow(wxID_OK));
        EXPECT_NE(nullptr, sheet.FindWindow(wxID_CANCEL));
        ASSERT_NE(nullptr, sheet.FindWindow(wxID_HELP));
        EXPECT_TRUE(sheet.FindWindow(wxID_HELP)->IsEnabled());
        EXPECT_EQ(nullptr, sheet.FindWindow(wxID_APPLY));
        EXPECT_FALSE(sheet.GetPage(1)->IsBuilt()) << "the Style page is made when first shown";
        ClickTab(sheet, 1);
        EXPECT_TRUE(sheet.GetPage(1)->IsBuilt());
        EXPECT_TRUE(sheet.FindWindow(wxID_HELP)->IsEnabled());
        PressCancel(&sheet);
    });
}

TEST_F(PropertySheetTest, OkWithoutChangesKeepsEverySettingAndStoresTheBreakpoint) {
    for (bool showStyle : {false, true}) {
        SCOPED_TRACE(showStyle ? "Style page shown" : "Style page never shown");
        auto calendar = CalendarWithEverySettingChanged();
        std::vector<std::string> before = Settings(*calendar);
        // Its colours are all alike, but were so before the sheet opened: OK asks nothing.
        static int questions;
        questions = 0;
        const MessageBoxHook previous = SetMessageBoxHook([](const CString&, unsigned) {
            ++questions;
            return IDNO;
        });
        RunSheet(*calendar, [&](CPropertySheet& sheet) {
            if (showStyle) ClickTab(sheet, 1);
            PressOk(&sheet);
        });
        SetMessageBoxHook(previous);
        EXPECT_EQ(0, questions);
        CString stored;
        ASSERT_TRUE(calendar->breakpointData.Lookup(u"2", stored)) << "OK stores the breakpoint";
        EXPECT_EQ(CString(u"14"), stored);
        calendar->breakpointData.RemoveKey(u"2");
        const std::vector<std::string> after = Settings(*calendar);
        ASSERT_EQ(before.size(), after.size());
        for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i], after[i]);
    }
}

// A record can hold numbers that no list offers; the lists then show nothing, and OK must
// not turn what the designer never touched into -1.
TEST_F(PropertySheetTest, OkKeepsNumbersTheListsDoNotOffer) {
    auto calendar = NewCalendar();
    calendar->dataSource = 9;
    calendar->weekStart = 3;
    calendar->fullWidth = 2;
    calendar->naturalHeight = -4;
    RunSheet(*calendar, [&](CPropertySheet& sheet) {
        // Builds the Style page, so that its fullWidth and naturalHeight lists take part in OK
        // along with the General page's dataSource list. The default colours raise no question, so
        // no message box hook is needed.
        ClickTab(sheet, 1);
        PressOk(&sheet);
    });
    EXPECT_EQ(9, calendar->dataSource);
    EXPECT_EQ(3, calendar->weekStart);
    EXPECT_EQ(2, calendar->fullWidth);
    EXPECT_EQ(-4, calendar->naturalHeight);
}

// OK on a new calendar given another source leaves its samples' day: it opens on today; a day
// typed on the sheet stays.
TEST_F(PropertySheetTest, OkOnACalendarThatNoLongerShowsItsSamplesLeavesTheirDay) {
    FixedToday today;
    for (const bool typesDate : {false, true}) {
        auto calendar = NewCalendar();
        ASSERT_EQ(CString(u"2024-03-12"), calendar->initialDate);
        RunSheet(*calendar, [&](CPropertySheet& sheet) {
            CPropertiesDlg* page = GeneralPageOf(&sheet);
            ChooseByKeys(ControlOf<wxChoice>(page, IDC_GENERAL_DATA_SOURCE), CsvLocal);
            if (typesDate) TypeInto(FindControl(page, IDC_GENERAL_INITIAL_DATE), "2024-05-01");
            PressOk(&sheet);
        });
        EXPECT_EQ(CsvLocal, calendar->dataSource);
        EXPECT_EQ(CString(typesDate ? u"2024-05-01" : u""), calendar->initialDate) << typesDate;
    }
}

// Whether the top-level window's keyboard focus lies in control (a drop-down's lies on a button
// inside it).
bool FocusIn(GtkWidget* window, wxWindow* control) {
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(window));
    auto* widget = static_cast<GtkWidget*>(control->GetHandle());
    return focus && (focus == widget || gtk_widget_is_ancestor(focus, widget));
}

// Presses and releases the key in the top-level window as the toolkit hands on a key from the
// display, at once: no event handled before or after it.
void KeyNow(GtkWidget* window, guint keyval) {
    GdkDisplay* display = gtk_widget_get_display(window);
    GdkKeymapKey* codes = nullptr;
    gint count = 0;
    ASSERT_TRUE(gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), keyval,
                                                  &codes, &count));
    const guint16 code = static_cast<guint16>(codes[0].keycode);
    g_free(codes);
    for (GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
        GdkEvent* event = gdk_event_new(type);
        event->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(window)));
        event->key.send_event = TRUE;
        event->key.time = GDK_CURRENT_TIME;
        event->key.keyval = keyval;
        event->key.hardware_keycode = code;
        gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(display)));
        gtk_main_do_event(event);
        gdk_event_free(event);
    }
}

// A designer who types the moment the sheet has the focus, before the program has once been idle:
// the focus is on the tabs; Tab enters the page at the data source; Up there chooses the JSON
// source, and Tab reaches the box for its address, which has just been shown.
TEST_F(PropertySheetTest, KeysTypedTheMomentTheSheetAppearsGoWhereTheyLead) {
    struct FirstKeys : wxModalDialogHook {
        CPropertySheet* sheet = nullptr;
        int focusIns = 0;
        bool onTabs = false, onSource = false, onUrl = false;
        std::string source;  // what Up chose

        int Enter(wxDialog* dialog) override {
            sheet = SheetOf(dialog);
            // After the toolkit has taken the focus in, as the keys come then.
            if (sheet)
                g_signal_connect_after(sheet->GetHandle(), "focus-in-event", G_CALLBACK(OnFocus),
                                       this);
            return wxID_NONE;
        }
        void Exit(wxDialog*) override {}

        static gboolean OnFocus(GtkWidget* window, GdkEvent*, gpointer data) {
            auto& keys = *static_cast<FirstKeys*>(data);
            if (keys.focusIns++ > 0) return FALSE;
            CPropertiesDlg* general = GeneralPageOf(keys.sheet);
            auto* source = ControlOf<wxChoice>(general, IDC_GENERAL_DATA_SOURCE);
            keys.onTabs = FocusIn(window, keys.sheet->GetTabControl());
            KeyNow(window, GDK_KEY_Tab);
            keys.onSource = FocusIn(window, source);
            KeyNow(window, GDK_KEY_Up);
            keys.source = source->GetStringSelection().ToStdString();
            KeyNow(window, GDK_KEY_Tab);
            keys.onUrl = FocusIn(window, FindControl(general, IDC_GENERAL_URL));
            return FALSE;
        }
    } keys;
    keys.Register();
    auto calendar = NewCalendar();
    RunSheet(*calendar, [&](CPropertySheet& sheet) {
        keys.Unregister();
        PressCancel(&sheet);
    });
    EXPECT_LE(1, keys.focusIns);
    EXPECT_TRUE(keys.onTabs) << "the sheet opens with the focus on its tabs";
    EXPECT_TRUE(keys.onSource) << "Tab from the tabs: the first control of the page";
    EXPECT_EQ("JSON (online)", keys.source);
    EXPECT_TRUE(keys.onUrl) << "Tab from the data source: the address of the JSON document";
}

TEST_F(PropertySheetTest, EveryWayOfLeavingButOkChangesNothing) {
    enum class Leave { Cancel, Escape, CloseBox };
    for (Leave leave : {Leave::Cancel, Leave::Escape, Leave::CloseBox}) {
        SCOPED_TRACE(static_cast<int>(leave));
        auto calendar = NewCalendar();
        // With a breakpoint loaded, a store made by mistake while leaving would show in the
        // snapshot.
        calendar->LoadBreakpointData(3, 0);
        const std::vector<std::string> before = Settings(*calendar);
        RunSheet(
            *calendar,
            [&](CPropertySheet& sheet) {
                CPropertiesDlg* general = GeneralPageOf(&sheet);
                TypeInto(FindControl(general, IDC_GENERAL_TODAY_TEXT), "heute");
                wxListCtrl* list = general->GetEventList();
                // Row 1 has a row above it, so Move Up has a real change to make.
                list->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                ClickOn(FindControl(general, IDC_GENERAL_MOVE_UP));
                ClickOn(FindControl(general, IDC_GENERAL_DELETE));
                ClickOn(FindControl(general, IDC_GENERAL_ADD));
                ChooseByKeys(ControlOf<wxChoice>(general, IDC_GENERAL_DATA_SOURCE), CsvOnline);
                ClickTab(sheet, 1);
                CStylePage* style = StylePageOf(&sheet);
                ChooseByKeys(ControlOf<wxChoice>(style, IDC_STYLE_FONT_SIZE), 2);
                ControlOf<CColorPicker>(style, IDC_STYLE_BORDER)->SetColor(0x00FF0000);
                // Back to the General page, because the Escape case puts the focus into one of its
                // fields.
                ClickTab(sheet, 0);
                switch (leave) {
                    case Leave::Cancel:
                        PressCancel(&sheet);
                        break;
                    case Leave::Escape:
                        // A key press goes to the window with the focus; from a text field, Escape
                        // still has to reach the sheet.
                        FindControl(general, IDC_GENERAL_WEEK_TEXT)->SetFocus();
                        PressKey(WXK_ESCAPE);
                        break;
                    case Leave::CloseBox:
                        sheet.Close();
                        break;
                }
            },
            // The Event editor that Add opened: a new event is confirmed.
            [&](wxDialog* editor) {
                TypeInto(FindControl(editor, IDC_EVENT_NAME), "Added");
                PressOk(editor);
            });
        EXPECT_EQ(before, Settings(*calendar)) << "the breakpoint store included";
    }
}

TEST_F(PropertySheetTest, HelpOnEitherPageOpensTheDocumentBesideTheLibrary) {
    TempFolder folder;
    const std::filesystem::path opened = folder.path() / "opened.txt";
    folder.Write("viewer.sh", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"" + opened.string() + "\"\n");
    chmod((folder.path() / "viewer.sh").c_str(), 0755);
    ScopedEnv viewer("DAYLOOM_OPEN_COMMAND", (folder.path() / "viewer.sh").string());
    auto calendar = NewCalendar();
    auto lines = [&] {
        std::vector<std::string> read;
        std::ifstream in(opened);
        // The file is read afresh on each call. Before the viewer has run there is no file and the
        // result is empty, so polling can start at once.
        for (std::string line; std::getline(in, line);) read.push_back(line);
        return read;
    };
    RunSheet(*calendar, [&](CPropertySheet& sheet) {
        ClickOn(sheet.FindWindow(wxID_HELP));
        ASSERT_TRUE(PumpUntil([&] { return lines().size() == 1; }));
        ClickTab(sheet, 1);
        // F1 goes to the focused window, so the focus is moved to the Style page to show that Help
        // works from there.
        sheet.GetPage(1)->SetFocus();
        PressKey(WXK_F1);
        ASSERT_TRUE(PumpUntil([&] { return lines().size() == 2; })) << "F1 is Help too";
        EXPECT_TRUE(sheet.IsModal()) << "the sheet stays open";
        PressCancel(&sheet);
    });
    const std::string document = HelpDocumentPath(GetLibraryFilePath()).ToUtf8();
    // Both pages open the same document, whichever one was in front.
    EXPECT_EQ((std::vector<std::string>{document, document}), lines());
}

// The sheet made larger: the event list takes the room, the options below it move down with
// the buttons beside it at the right edge; the sheet opens at that size next time.
TEST_F(PropertySheetTest, ALargerSheetGrowsTheEventListAndIsRemembered) {
    auto calendar = NewCalendar();
    const wxSize more(200, 150);
    wxSize enlarged;
    RunSheet(*calendar, [&](CPropertySheet& sheet) {
        CPropertiesDlg* page = GeneralPageOf(&sheet);
        wxWindow* list = page->GetEventList();
        wxWindow* add = FindControl(page, IDC_GENERAL_ADD);
        wxWindow* week = FindControl(page, IDC_GENERAL_WEEK_TEXT);
        const wxRect listBefore = list->GetRect(), addBefore = add->GetRect(),
                     weekBefore = week->GetRect();
        const wxSize client = sheet.GetClientSize();
        EXPECT_EQ(client, sheet.GetMinClientSize()) << "no smaller than it opened";
        sheet.SetClientSize(client + more);
        ASSERT_TRUE(PumpUntil([&] { return list->GetSize() == listBefore.GetSize() + more; }))
            << list->GetSize().x << "x" << list->GetSize().y;
        EXPECT_EQ(addBefore.GetPosition() + wxPoint(more.x, 0), add->GetPosition());
        EXPECT_EQ(wxRect(weekBefore.GetPosition() + wxPoint(0, more.y), weekBefore.GetSize()),
                  week->GetRect());
        ExpectEverythingInSight(&sheet);
        enlarged = sheet.GetClientSize();
        PressCancel(&sheet);
    });
    RunSheet(*calendar, [&](CPropertySheet& sheet) {
        EXPECT_EQ(enlarged, sheet.GetClientSize()) << "remembered";
        PressCancel(&sheet);
    });
}

// The host's check of a confirmed sheet: the sheet stays open while it asks; Go back leads to
// the value at fault (an event's: its Event editor, that box focused) with the calendar as it
// was, and what is confirmed then is kept.
TEST_F(PropertySheetTest, TheHostsCheckLeadsBackToTheValueAtFault) {
    auto calendar = NewCalendar();
    calendar->events.RemoveAll();
    calendar->events.Add(u"Training|2024-01-01|||||");
    calendar->events.Add(u"Party|31/12/2024|||||");
    struct Check {
        std::vector<int> verdicts = {SHEET_GO_BACK, SHEET_GO_BACK, SHEET_KEEP};
        std::vector<std::string> seen;  // the calendar's first today text at each check
        bool sheetOpen = true;
    } check;
    auto ask = [](void* context, CSitewrightExtension* held, void* sheet, const CStringArray*,
                  CString* setting, int* eventNumber, CString* field) {
        auto& c = *static_cast<Check*>(context);
        c.seen.push_back(held->buttonTextToday.ToUtf8());
        c.sheetOpen = c.sheetOpen && static_cast<wxWindow*>(sheet)->IsShown();
        const int verdict = c.verdicts[c.seen.size() - 1];
        if (c.seen.size() == 1) *setting = u"buttonTextToday";
        if (c.seen.size() == 2) {
            *eventNumber = 2;
            *field = u"startdate";
        }
        return verdict;
    };
    CPropertySheet* open = nullptr;
    bool onToday = false, onStartDate = false;
    int editorRow = -1;
    ModalDriver driver([&](wxDialog* dialog) {
        if (CPropertySheet* sheet = SheetOf(dialog)) {
            open = sheet;
            CPropertiesDlg* general = GeneralPageOf(sheet);
            TypeInto(FindControl(general, IDC_GENERAL_TODAY_TEXT), "heute");
            PressOk(sheet);
            ASSERT_TRUE(sheet->IsModal()) << "Go back: the same sheet, open";
            onToday = wxWindow::FindFocus() == FindControl(general, IDC_GENERAL_TODAY_TEXT);
            EXPECT_EQ(CString(u"today"), calendar->buttonTextToday) << "the calendar as it was";
            PressOk(sheet);  // back to the event: its editor opens, and ends with OK
            ASSERT_TRUE(PumpUntil([&] { return editorRow >= 0; }));
            Pump();
            PressOk(sheet);
            return;
        }
        if (auto* editor = dynamic_cast<CAddDataSetDlg*>(dialog)) {
            onStartDate = wxWindow::FindFocus() == FindControl(editor, IDC_EVENT_START_DATE);
            wxListCtrl* list = GeneralPageOf(open)->GetEventList();
            editorRow =
                static_cast<int>(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
            TypeInto(FindControl(editor, IDC_EVENT_START_DATE), "2024-12-31");
            PressOk(editor);
            return;
        }
        EndDialog(dialog, wxID_CANCEL);
    });
    RunPropertySheet(*calendar, nullptr, ask, &check);
    EXPECT_EQ((std::vector<std::string>{"heute", "heute", "heute"}), check.seen);
    EXPECT_TRUE(check.sheetOpen);
    EXPECT_EQ(CString(u"heute"), calendar->buttonTextToday) << "kept at the last check";
    EXPECT_EQ(CString(u"Party|2024-12-31|||||"), calendar->events[1]);
    EXPECT_EQ(1, editorRow) << "the event at fault is selected";
    EXPECT_TRUE(onToday) << "the focus in the setting at fault";
    EXPECT_TRUE(onStartDate) << "and in the event's box at fault";
}

// A warning about a line of the local CSV file or a row of the Access table, placed as swhost
// places it: Go back lands in the box that names the file, where the designer turns to it.
TEST_F(PropertySheetTest, GoBackFromALineOfTheFileLandsInTheFilesName) {
    const struct {
        DataSource source;
        const char* warning;
    } cases[] = {
        {CsvLocal,
         "warning: dayloom1: events.csv line 4 \"Meeting\": url \"javascript:x\" runs script"},
        {AccessLocal,
         "warning: dayloom1: table \"Events\" row 3 \"Lunch\": startdate \"x\" is not a date"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        auto calendar = NewCalendar();
        calendar->dataSource = c.source;
        calendar->localFilePath = u"events.csv";
        struct Check {
            const char* warning;
            int calls = 0;
        } check{c.warning};
        auto ask = [](void* context, CSitewrightExtension*, void*, const CStringArray*,
                      CString* setting, int* eventNumber, CString* field) {
            auto& k = *static_cast<Check*>(context);
            if (k.calls++ > 0) return SHEET_KEEP;
            const WarningPlace place = PlaceOfWarning(k.warning, SettingsTable());
            *setting = CString::FromUtf8(place.setting);
            *eventNumber = place.eventNumber;
            *field = CString::FromUtf8(place.field);
            return SHEET_GO_BACK;
        };
        bool onFile = false;
        ModalDriver driver([&](wxDialog* dialog) {
            CPropertySheet* sheet = SheetOf(dialog);
            if (!sheet) return EndDialog(dialog, wxID_CANCEL);
            PressOk(sheet);
            ASSERT_TRUE(sheet->IsModal()) << "Go back: the same sheet, open";
            onFile = wxWindow::FindFocus() == FindControl(GeneralPageOf(sheet), IDC_GENERAL_FILE);
            PressOk(sheet);
        });
        RunPropertySheet(*calendar, nullptr, ask, &check);
        EXPECT_EQ(2, check.calls);
        EXPECT_TRUE(onFile) << "the focus in the file's name";
    }
}

// A time zone typed that the system does not know is refused on OK, before the host is asked,
// with the nearest zones; the sheet stays, the focus back in the zone box; a zone it knows
// then closes the sheet.
TEST_F(PropertySheetTest, OkRefusesAnUnknownZoneWithTheNearestAndReturnsToIt) {
    auto calendar = NewCalendar();
    int asked = 0;
    auto check = [](void* context, CSitewrightExtension*, void*, const CStringArray*, CString*,
                    int*, CString*) {
        ++*static_cast<int*>(context);
        return SHEET_KEEP;
    };
    MessageCapture messages;
    bool refused = false, onZone = false;
    ModalDriver driver([&](wxDialog* dialog) {
        CPropertySheet* sheet = SheetOf(dialog);
        if (!sheet) return EndDialog(dialog, wxID_CANCEL);
        CPropertiesDlg* general = GeneralPageOf(sheet);
        TypeInto(FindControl(general, IDC_GENERAL_TIME_ZONE), "Europe/Berln");
        PressOk(sheet);
        refused = sheet->IsModal() && asked == 0;
        onZone = wxWindow::FindFocus() == FindControl(general, IDC_GENERAL_TIME_ZONE);
        TypeInto(FindControl(general, IDC_GENERAL_TIME_ZONE), "Europe/Berlin");
        PressOk(sheet);
    });
    RunPropertySheet(*calendar, nullptr, check, &asked);
    EXPECT_TRUE(refused) << "the sheet open, the host not asked";
    EXPECT_TRUE(onZone) << "the focus in the zone box";
    ASSERT_EQ(1u, messages.shown().size());
    EXPECT_EQ(0u, messages.shown()[0].text.rfind("Time zone: 'Europe/Berln' is none of the ", 0))
        << messages.shown()[0].text;
    EXPECT_NE(std::string::npos, messages.shown()[0].text.find("(did you mean 'Europe/Berlin'?)"));
    EXPECT_EQ(1, asked);
    EXPECT_EQ(CString(u"Europe/Berlin"), calendar->timeZone);
}

// Both pages as a designer sees them, also the user guide's pictures: a new calendar (its
// sample events of a fixed month and a repeating one), with a font family this machine has.
TEST_F(PropertySheetTest, EverythingIsInSightOnBothPages) {
    FixedToday today({2024, 6, 12});
    auto calendar = NewCalendar();
    calendar->fontFamily = u"Liberation Sans";
    calendar->events.InsertAt(0, u"Training|2024-06-04|18:00|||#3788d8||"
                                 u"FREQ=WEEKLY;UNTIL=20240730;BYDAY=TU");
    RunSheet(*calendar, [&](CPropertySheet& sheet) {
        ExpectEverythingInSight(&sheet);
        MovePointerAway();
        SaveScreenshot(&sheet, "general-page");
        ClickTab(sheet, 1);
        ExpectEverythingInSight(&sheet);
        MovePointerAway();
        SaveScreenshot(&sheet, "style-page");
        PressCancel(&sheet);
    });
}

}  // namespace
