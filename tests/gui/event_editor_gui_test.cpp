/*
 * Drives the event editor with keys and clicks and checks what it shows and what it leaves in its
 * members after OK or Cancel. Each test sets members such as url, startdate and rrule, then calls
 * Run, which opens the dialog over a sample outline and hands it to a callback that has to end it.
 * Results are read after Run returns. The address history lives in the registry and outlasts a
 * dialog, so the fixture empties it before each test. Changes that follow when a box loses the
 * focus may come late and are waited for with PumpUntil.
 */
#include "ui/event_dialog.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/color_grid.h"
#include "controls/color_picker.h"
#include "controls/history_combo.h"
#include "platform/application_profile.h"
#include "platform/registry.h"
#include "resources/dialog_list.h"
#include "site/xml_document.h"
#include "tests/support/calendar_sheet.h"
#include "tests/support/gui_app.h"
#include "tests/support/gui_input.h"
#include "tests/support/message_capture.h"
#include "ui/select_page_dialog.h"

namespace {

// Gives plain UTF-8 strings, which compare directly with literals and print readably when a test
// fails.
std::string Utf8(const wxString& text) { return text.utf8_string(); }

// What the dialog shows of its link.
struct LinkView {
    // Index in the Link to choice: 0 is an address, 1 is a page.
    int linkTo;
    std::string label;
    // The URL box and the page field are recorded separately, so a state that shows both or
    // neither of them matches no expected view.
    bool urlBoxShown;
    bool pageShown;
    bool targetEnabled;
    std::string text;  // the URL box's text, or the page field's when it is shown

    // Compares member by member, so one differing field makes the whole view unequal.
    friend bool operator==(const LinkView&, const LinkView&) = default;
};

// GoogleTest uses this to print the two views of a failed comparison; without it the output would
// be raw bytes.
std::ostream& operator<<(std::ostream& out, const LinkView& v) {
    return out << "{linkTo " << v.linkTo << ", label '" << v.label << "', url box "
               << v.urlBoxShown << ", page " << v.pageShown << ", target " << v.targetEnabled
               << ", '" << v.text << "'}";
}

// Besides collecting the view, checks two pairs that must agree: the Select button shows with the
// page field, and the target's label is enabled with its box. EXPECT macros work in a function
// that returns a value, whereas ASSERT macros would not compile here.
LinkView ViewOf(CAddDataSetDlg* editor) {
    LinkView view;
    view.linkTo = ControlOf<wxChoice>(editor, IDC_EVENT_LINK_TYPE)->GetSelection();
    view.label = Utf8(FindControl(editor, IDC_EVENT_LINK_LABEL)->GetLabel());
    view.urlBoxShown = FindControl(editor, IDC_EVENT_URL)->IsShown();
    view.pageShown = FindControl(editor, IDC_EVENT_PAGE)->IsShown();
    EXPECT_EQ(view.pageShown, FindControl(editor, IDC_EVENT_SELECT)->IsShown());
    view.targetEnabled = FindControl(editor, IDC_EVENT_TARGET)->IsThisEnabled();
    EXPECT_EQ(view.targetEnabled, FindControl(editor, IDC_EVENT_TARGET_LABEL)->IsThisEnabled());
    // Reads whichever field is on show; the text left in the hidden one is not part of the view.
    view.text = view.pageShown ? Utf8(ControlOf<wxTextCtrl>(editor, IDC_EVENT_PAGE)->GetValue())
                               : Utf8(ControlOf<wxComboBox>(editor, IDC_EVENT_URL)->GetValue());
    return view;
}

// The target has no place in an event: its box stays disabled in every state, as Alpha does.
const LinkView kPagePrompt{1, "&Page:", false, true, false, "Click 'Select' to choose a page"};
// The three builders stand for the three states of a link. External is an address. Page is a page
// found in the outline. Initial is a link that is neither: the choice stands on page, yet the URL
// box is shown with the link as stored.
LinkView External(const std::string& url) { return {0, "&URL:", true, false, false, url}; }
LinkView Page(const std::string& name) { return {1, "&Page:", false, true, false, name}; }
LinkView Initial(const std::string& url) { return {1, "&URL:", true, false, false, url}; }

class EventEditorTest : public GuiTest {
protected:
    void SetUp() override {
        // The base class is set up first, then the outline and the history.
        GuiTest::SetUp();
        outline_.Load(kSampleOutline);
        // Writes empty strings to twenty slots. Since the first empty value ends the history, it
        // then reads as having no entries.
        ClearHistory();
    }

    // Runs an editor over url; steps drive it and end it; others get nested dialogs.
    int Run(CAddDataSetDlg& editor, const std::function<void(CAddDataSetDlg*)>& steps,
            const std::function<void(wxDialog*)>& others = {}) {
        // The dialog gets a pointer, not a copy, so it must be set before DoModal, and the outline
        // must outlive the dialog. The fixture owns it and is destroyed after the test body's
        // editors.
        editor.siteStructure = &outline_;
        int result = 0;
        ModalDriver driver([&](wxDialog* dialog) {
            // The driver is called for nested dialogs too, and the address tells them from the
            // editor. A nested dialog that no callback expects is cancelled, so that it cannot
            // keep the run waiting.
            if (dialog == &editor)
                steps(&editor);
            else if (others)
                others(dialog);
            else
                dialog->EndModal(wxID_CANCEL);
        });
        result = editor.DoModal();
        return result;
    }

    // The stored history, "URL_History0" on, as the registry holds it.
    static std::vector<std::string> History() {
        // Reads the slots in order from 0 and returns an empty list when the key cannot be opened.
        std::vector<std::string> values;
        HKEY key = nullptr;
        // Creates the key if it is absent, so a history that was never written reads as empty and
        // is not an error.
        if (RegCreateKeyEx(HKEY_CURRENT_USER, AppRegistryPath(u"URL_History"), 0, nullptr, 0,
                           KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
            return values;
        for (int n = 0;; ++n) {
            CString name;
            name.Format(u"URL_History%d", n);
            unsigned char data[1024];
            // The size goes in as the room available and comes back as the length read, so it is
            // set afresh for each value.
            DWORD size = sizeof data;
            if (RegQueryValueEx(key, name, nullptr, nullptr, data, &size) != ERROR_SUCCESS) break;
            // The bytes are UTF-16 text with a terminator, the form in which SetHistory stores
            // them.
            std::string value = CString(reinterpret_cast<const char16_t*>(data)).ToUtf8();
            // The first empty value ends the history, as the box reads it.
            if (value.empty()) break;
            values.push_back(value);
        }
        RegCloseKey(key);
        return values;
    }
    // Overwrites the slots from 0 up to the number of values given. Slots beyond that keep what
    // they held, so a shorter list needs ClearHistory first.
    static void SetHistory(const std::vector<std::u16string>& values) {
        HKEY key = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyEx(HKEY_CURRENT_USER, AppRegistryPath(u"URL_History"),
                                                0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                                nullptr));
        for (size_t n = 0; n < values.size(); ++n) {
            CString name;
            name.Format(u"URL_History%d", static_cast<int>(n));
            RegSetValueEx(key, name, 0, REG_SZ,
                          reinterpret_cast<const unsigned char*>(values[n].c_str()),
                          static_cast<DWORD>((values[n].size() + 1) * 2));
        }
        RegCloseKey(key);
    }
    // Every value a test can have written, emptied.
    static void ClearHistory() { SetHistory(std::vector<std::u16string>(20)); }

    CXmlDocument outline_;
};

// Uses a dialog with no member set, which is how a new event opens, and presses OK without typing
// anything. The prompt in the page field must not end up in url.
TEST_F(EventEditorTest, AddOpensEmptyOnAPageLinkAndOkGivesEmptyTexts) {
    CAddDataSetDlg editor;
    int result = Run(editor, [&](CAddDataSetDlg* dialog) {
        EXPECT_EQ(kPagePrompt, ViewOf(dialog));
        EXPECT_EQ(FindControl(dialog, IDC_EVENT_START_DATE), wxWindow::FindFocus())
            << "the focus starts in Start date";
        EXPECT_EQ("YYYY-MM-DD",
                  Utf8(ControlOf<wxTextCtrl>(dialog, IDC_EVENT_START_DATE)->GetHint()));
        EXPECT_EQ("HH:MM", Utf8(ControlOf<wxTextCtrl>(dialog, IDC_EVENT_END_TIME)->GetHint()));
        for (int id : {IDC_EVENT_ALPHA, IDC_EVENT_ALPHA_SPIN})
            EXPECT_FALSE(FindControl(dialog, id)->IsThisEnabled()) << id;
        EXPECT_EQ(COLOR_DEFAULT, ControlOf<CColorPicker>(dialog, IDC_EVENT_COLOR)->GetColor());
        PressOk(dialog);
    });
    EXPECT_EQ(IDOK, result);
    // Pointers to the members let one loop check all six texts.
    for (const CString* text : {&editor.title, &editor.startdate, &editor.starttime,
                                &editor.enddate, &editor.endtime, &editor.url})
        EXPECT_EQ(CString(), *text);
    EXPECT_EQ(COLOR_DEFAULT, editor.eventColor);
    EXPECT_EQ(std::vector<std::string>{}, History()) << "an empty address is not remembered";
}

TEST_F(EventEditorTest, LinkToSwitchesBetweenAnAddressAndAPage) {
    CAddDataSetDlg editor;
    Run(editor, [&](CAddDataSetDlg* dialog) {
        auto* linkTo = ControlOf<wxChoice>(dialog, IDC_EVENT_LINK_TYPE);
        ChooseByKeys(linkTo, 0);
        EXPECT_EQ(External("http://"), ViewOf(dialog));
        EXPECT_EQ(FindControl(dialog, IDC_EVENT_URL), wxWindow::FindFocus());
        // Going back to page mode shows the prompt again and moves the focus to Select, the next
        // step for the user.
        ChooseByKeys(linkTo, 1);
        EXPECT_EQ(kPagePrompt, ViewOf(dialog));
        EXPECT_EQ(FindControl(dialog, IDC_EVENT_SELECT), wxWindow::FindFocus());
        PressOk(dialog);
    });
    EXPECT_EQ(CString(), editor.url) << "entering Page mode empties the address";
}

TEST_F(EventEditorTest, AStoredLinkOpensInTheStateItAsksFor) {
    // A link with a scheme opens as an address. One of the form "./name.html" opens as a page if
    // the outline has that name. The rest stay in the initial state.
    const struct {
        const char16_t* url;
        LinkView view;
    } cases[] = {
        {u"https://example.com/a", External("https://example.com/a")},
        {u"mailto:team@example.com", External("mailto:team@example.com")},
        // The page's name as the link spells it, found without regard to case.
        {u"./HOME.html", Page("HOME")},
        {u"./first post.html", Page("first post")},
        {u"./blog.html", Page("blog")},  // folders are found too
        {u"./missing.html", Initial("./missing.html")},
        {u"events/list.html", Initial("events/list.html")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CString(c.url).ToUtf8());
        CAddDataSetDlg editor;
        editor.url = c.url;
        Run(editor, [&](CAddDataSetDlg* dialog) {
            EXPECT_EQ(c.view, ViewOf(dialog));
            PressOk(dialog);
        });
        // Even "./HOME.html" comes back as it was, not respelled after the outline's own name.
        EXPECT_EQ(CString(c.url), editor.url) << "OK without changes keeps the link";
    }
}

TEST_F(EventEditorTest, AddressModeKeepsAPageLinkAndReplacesAnythingElse) {
    // A link starting with "./" is carried into address mode whether or not its page exists; the
    // third case has no such start and gives way to the prefix.
    const struct {
        const char16_t* url;
        const char* shown;
    } cases[] = {
        {u"./index.html", "./index.html"},
        {u"./missing.html", "./missing.html"},
        {u"events/list.html", "http://"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CString(c.url).ToUtf8());
        CAddDataSetDlg editor;
        editor.url = c.url;
        Run(editor, [&](CAddDataSetDlg* dialog) {
            ChooseByKeys(ControlOf<wxChoice>(dialog, IDC_EVENT_LINK_TYPE), 0);
            EXPECT_EQ(External(c.shown), ViewOf(dialog));
            PressOk(dialog);
        });
        EXPECT_EQ(c.shown, editor.url.ToUtf8());
    }
}

TEST_F(EventEditorTest, SelectTakesThePickedPageAndKeepsWhatWasTyped) {
    CAddDataSetDlg editor;
    // A marker that the picker never supplies: if the picker does not open, the comparison after
    // Run fails.
    std::string preselected = "unset";
    Run(
        editor,
        [&](CAddDataSetDlg* dialog) {
            TypeInto(FindControl(dialog, IDC_EVENT_NAME), "Launch");
            // Opens the picker, which the second callback below handles. The picked page is
            // expected in the field as soon as the click returns.
            ClickOn(FindControl(dialog, IDC_EVENT_SELECT));
            EXPECT_EQ(Page("First post"), ViewOf(dialog));
            EXPECT_EQ("Launch", Utf8(ControlOf<wxTextCtrl>(dialog, IDC_EVENT_NAME)->GetValue()))
                << "the name typed before the picker opened is kept";
            PressOk(dialog);
        },
        [&](wxDialog* dialog) {
            auto* picker = dynamic_cast<CSelectPageDlg*>(dialog);
            ASSERT_NE(nullptr, picker);
            // The picker is given the text of the page field, which is still the prompt because no
            // page has been chosen.
            preselected = picker->preselectName.ToUtf8();
            wxTreeCtrl* tree = picker->GetPageTree();
            wxTreeItemIdValue cookie;
            // Walks to the first page inside the first folder, which is "First post" under the
            // blog. The folder is expanded before its child is selected.
            wxTreeItemId blog = tree->GetFirstChild(tree->GetRootItem(), cookie);
            tree->Expand(blog);
            tree->SelectItem(tree->GetFirstChild(blog, cookie));
            PressOk(picker);
        });
    EXPECT_EQ("Click 'Select' to choose a page", preselected);
    EXPECT_EQ(CString(u"Launch"), editor.title);
    // The link does not repeat the name on show: the field says "First post", the link
    // "first-post.html".
    EXPECT_EQ(CString(u"./first-post.html"), editor.url);
    EXPECT_EQ(std::vector<std::string>{}, History()) << "a page link is not remembered";
}

TEST_F(EventEditorTest, ACancelledPickerChangesNothing) {
    CAddDataSetDlg editor;
    editor.url = u"./Home.html";
    Run(
        editor,
        [&](CAddDataSetDlg* dialog) {
            // The picker opens and is cancelled by the second callback. Both the field and the
            // stored link must then be as before.
            ClickOn(FindControl(dialog, IDC_EVENT_SELECT));
            EXPECT_EQ(Page("Home"), ViewOf(dialog));
            PressOk(dialog);
        },
        [&](wxDialog* dialog) { PressCancel(dialog); });
    EXPECT_EQ(CString(u"./Home.html"), editor.url);
}

TEST_F(EventEditorTest, TheAddressBoxOffersAndRemembersTheHistory) {
    // Each stored entry is an address, a bar and a note that may be empty. The box offers the part
    // before the bar.
    SetHistory({u"https://one.example/|", u"https://two.example/|note"});
    // The cases run in order over one history that is not reset between them, so the address added
    // by the first is still expected in the others. Spaces around an address are dropped for the
    // history, a known address in other letter case is not added twice, the bare prefix is not
    // remembered, and Cancel remembers nothing.
    const struct {
        const char* typed;
        bool cancel;
        std::vector<std::string> after;
    } cases[] = {
        {"  https://three.example/  ", false,
         {"https://one.example/|", "https://two.example/|note", "https://three.example/|"}},
        {"HTTPS://ONE.EXAMPLE/", false,
         {"https://one.example/|", "https://two.example/|note", "https://three.example/|"}},
        {"http://", false,
         {"https://one.example/|", "https://two.example/|note", "https://three.example/|"}},
        {"https://four.example/", true,
         {"https://one.example/|", "https://two.example/|note", "https://three.example/|"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        CAddDataSetDlg editor;
        std::vector<std::string> offered;
        int result = Run(editor, [&](CAddDataSetDlg* dialog) {
            ChooseByKeys(ControlOf<wxChoice>(dialog, IDC_EVENT_LINK_TYPE), 0);
            auto* box = ControlOf<CHistoryCombo>(dialog, IDC_EVENT_URL);
            // Collected before typing and before OK, so these are the entries the box offered on
            // opening.
            for (unsigned i = 0; i < box->GetCount(); ++i)
                offered.push_back(Utf8(box->GetString(i)));
            TypeInto(box, c.typed);
            if (c.cancel)
                PressCancel(dialog);
            else
                PressOk(dialog);
        });
        EXPECT_EQ(c.cancel ? IDCANCEL : IDOK, result);
        EXPECT_GE(offered.size(), 2u);
        EXPECT_EQ("https://one.example/", offered[0]);
        EXPECT_EQ(c.after, History());
        if (!c.cancel) {
            EXPECT_EQ(c.typed, editor.url.ToUtf8()) << "the address is kept as typed";
        }
    }
}

TEST_F(EventEditorTest, TheColourPickerOffersTheDefaultBox) {
    CAddDataSetDlg editor;
    // Starts from a colour other than the default, so that picking the default box is a visible
    // change.
    editor.eventColor = 0x00D88837;
    Run(editor, [&](CAddDataSetDlg* dialog) {
        auto* picker = ControlOf<CColorPicker>(dialog, IDC_EVENT_COLOR);
        EXPECT_EQ(0x00D88837u, picker->GetColor());
        EXPECT_EQ(CString(u"default"), picker->GetDefaultBoxText());
        PickInPopup(picker, CELL_DEFAULT);
        EXPECT_EQ(COLOR_DEFAULT, picker->GetColor());
        PressOk(dialog);
    });
    EXPECT_EQ(COLOR_DEFAULT, editor.eventColor);
}

// Which of the Repeat group's rows show.
std::string RepeatRows(CAddDataSetDlg* dialog) {
    std::string rows;
    if (FindControl(dialog, IDC_EVENT_REPEAT_INTERVAL)->IsShown()) rows += "every ";
    if (FindControl(dialog, IDC_EVENT_REPEAT_MONDAY)->IsShown()) rows += "weekdays ";
    if (FindControl(dialog, IDC_EVENT_REPEAT_ON_DAY)->IsShown()) rows += "month ";
    if (FindControl(dialog, IDC_EVENT_REPEAT_END_NEVER)->IsShown()) rows += "ends ";
    if (FindControl(dialog, IDC_EVENT_REPEAT_EXCEPT)->IsShown()) rows += "except";
    return rows;
}

TEST_F(EventEditorTest, TheRepeatGroupMakesAWeeklyRuleFromClicks) {
    CAddDataSetDlg editor;
    editor.startdate = u"2027-03-09";  // a Tuesday
    Run(editor, [&](CAddDataSetDlg* dialog) {
        EXPECT_EQ("", RepeatRows(dialog)) << "a new event does not repeat";
        // Entry 2 of the Repeat choice is weekly; the other tests use 3 for monthly and 0 for
        // never.
        ChooseByKeys(ControlOf<wxChoice>(dialog, IDC_EVENT_REPEAT), 2);
        EXPECT_EQ("every weekdays ends except", RepeatRows(dialog));
        EXPECT_EQ("weeks", Utf8(FindControl(dialog, IDC_EVENT_REPEAT_UNIT)->GetLabel()));
        // The seven day boxes have consecutive ids starting with Monday, so + 1 is Tuesday and +
        // 3, clicked below, is Thursday.
        EXPECT_TRUE(ControlOf<wxCheckBox>(dialog, IDC_EVENT_REPEAT_MONDAY + 1)->GetValue())
            << "the start's weekday is ticked";
        // The count belongs to the "after" ending and stays disabled until that ending is chosen.
        EXPECT_FALSE(FindControl(dialog, IDC_EVENT_REPEAT_COUNT)->IsThisEnabled());
        ClickOn(FindControl(dialog, IDC_EVENT_REPEAT_MONDAY + 3));
        ClickOn(FindControl(dialog, IDC_EVENT_REPEAT_END_AFTER));
        EXPECT_TRUE(FindControl(dialog, IDC_EVENT_REPEAT_COUNT)->IsThisEnabled());
        TypeInto(FindControl(dialog, IDC_EVENT_REPEAT_COUNT), "5");
        TypeInto(FindControl(dialog, IDC_EVENT_REPEAT_EXCEPT), "2027-03-16");
        PressOk(dialog);
    });
    // Tuesday comes from the start date and Thursday from the click. The interval was left alone
    // and does not appear in the rule.
    EXPECT_EQ(CString(u"FREQ=WEEKLY;COUNT=5;BYDAY=TU,TH"), editor.rrule);
    EXPECT_EQ(CString(u"2027-03-16"), editor.exdate);
}

TEST_F(EventEditorTest, TheRepeatGroupMakesAMonthlyRuleOnTheNthWeekday) {
    CAddDataSetDlg editor;
    editor.startdate = u"2027-03-09";
    Run(editor, [&](CAddDataSetDlg* dialog) {
        ChooseByKeys(ControlOf<wxChoice>(dialog, IDC_EVENT_REPEAT), 3);
        EXPECT_EQ("every month ends except", RepeatRows(dialog));
        EXPECT_EQ("9", Utf8(ControlOf<wxTextCtrl>(dialog, IDC_EVENT_REPEAT_MONTH_DAY)->GetValue()));
        ClickOn(FindControl(dialog, IDC_EVENT_REPEAT_ON_WEEKDAY));
        // Both indexes start at 0. The 9th gives (9 - 1) / 7 = 1, the second week entry, and
        // weekday index 1 is Tuesday; together they make the 2TU of the rule below.
        EXPECT_EQ(1, ControlOf<wxChoice>(dialog, IDC_EVENT_REPEAT_WEEK_NUMBER)->GetSelection());
        EXPECT_EQ(1, ControlOf<wxChoice>(dialog, IDC_EVENT_REPEAT_WEEKDAY)->GetSelection());
        ClickOn(FindControl(dialog, IDC_EVENT_REPEAT_END_ON));
        TypeInto(FindControl(dialog, IDC_EVENT_REPEAT_UNTIL), "2027-12-31");
        PressOk(dialog);
    });
    // The rule holds the end date without hyphens, so 2027-12-31 becomes 20271231.
    EXPECT_EQ(CString(u"FREQ=MONTHLY;UNTIL=20271231;BYDAY=2TU"), editor.rrule);
}

// A bad end date keeps the dialog open with the reason; "Never" then ends the repeats.
TEST_F(EventEditorTest, OkWithARepeatThatDoesNotReadSaysWhy) {
    CAddDataSetDlg editor;
    editor.startdate = u"2027-03-09";
    editor.rrule = u"FREQ=DAILY;UNTIL=20270401";
    editor.exdate = u"2027-03-10";
    // Catches the message box, which would otherwise wait for an answer.
    MessageCapture capture;
    Run(editor, [&](CAddDataSetDlg* dialog) {
        // The stored 20270401 is shown in the form with hyphens, the same one the box expects to
        // be typed.
        EXPECT_EQ("2027-04-01", Utf8(ControlOf<wxTextCtrl>(dialog, IDC_EVENT_REPEAT_UNTIL)->GetValue()));
        TypeInto(FindControl(dialog, IDC_EVENT_REPEAT_UNTIL), "1.4.2027");
        PressOk(dialog);
        EXPECT_TRUE(dialog->IsShown());
        // With the repeat set to never, the end date that could not be read no longer matters, and
        // the second OK goes through.
        ChooseByKeys(ControlOf<wxChoice>(dialog, IDC_EVENT_REPEAT), 0);
        EXPECT_EQ("", RepeatRows(dialog));
        PressOk(dialog);
    });
    // OK was pressed twice but one message is expected, from the first press. The assertion also
    // guards the index used next.
    ASSERT_EQ(1u, capture.shown().size());
    EXPECT_NE(std::string::npos, capture.shown()[0].text.find("'1.4.2027'"))
        << capture.shown()[0].text;
    EXPECT_EQ(CString(), editor.rrule);
    EXPECT_EQ(CString(), editor.exdate) << "no exception dates without a rule";
}

// A new event: the repeat is chosen first, the start typed after it.
TEST_F(EventEditorTest, TheRepeatGroupFollowsTheFirstStartTyped) {
    CAddDataSetDlg editor;
    // The question is for a rule that would move from one start to another. Here there was no
    // earlier start, so being asked at all fails the test.
    editor.repeat.askMove = [](const CString& question) {
        ADD_FAILURE() << "asked: " << question.ToUtf8();
        return false;
    };
    // Gives one digit for each day, Monday first: "0100000" means that Tuesday alone is ticked.
    auto ticked = [](CAddDataSetDlg* dialog) {
        std::string days;
        for (int i = 0; i < 7; ++i)
            days +=
                ControlOf<wxCheckBox>(dialog, IDC_EVENT_REPEAT_MONDAY + i)->GetValue() ? '1' : '0';
        return days;
    };
    Run(editor, [&](CAddDataSetDlg* dialog) {
        // Weekly is chosen while the start date is still empty, so there is no weekday to take
        // over yet.
        ChooseByKeys(ControlOf<wxChoice>(dialog, IDC_EVENT_REPEAT), 2);
        TypeInto(FindControl(dialog, IDC_EVENT_START_DATE), "2027-03-02");  // a Tuesday
        // Clicking another field takes the focus out of the date box, and the group follows the
        // new date after that.
        ClickOn(FindControl(dialog, IDC_EVENT_NAME));
        EXPECT_TRUE(PumpUntil([&] { return ticked(dialog) == "0100000"; })) << ticked(dialog);
        ChooseByKeys(ControlOf<wxChoice>(dialog, IDC_EVENT_REPEAT), 3);
        EXPECT_EQ("2", Utf8(ControlOf<wxTextCtrl>(dialog, IDC_EVENT_REPEAT_MONTH_DAY)->GetValue()))
            << "On day 2";
        // The 2nd gives (2 - 1) / 7 = 0, so the week number is the first entry, "1st", and the
        // rule becomes 1TU.
        ClickOn(FindControl(dialog, IDC_EVENT_REPEAT_ON_WEEKDAY));
        EXPECT_EQ(
            "1st",
            Utf8(ControlOf<wxChoice>(dialog, IDC_EVENT_REPEAT_WEEK_NUMBER)->GetStringSelection()));
        EXPECT_EQ(
            "Tuesday",
            Utf8(ControlOf<wxChoice>(dialog, IDC_EVENT_REPEAT_WEEKDAY)->GetStringSelection()));
        PressOk(dialog);
    });
    EXPECT_EQ(CString(u"FREQ=MONTHLY;BYDAY=1TU"), editor.rrule);
}

TEST_F(EventEditorTest, ANewStartDateAsksBeforeMovingAWeeklyRule) {
    // Runs the same change with both answers. The new start date is accepted either way; the
    // answer decides whether the rule and its exception date follow.
    for (bool yes : {true, false}) {
        CAddDataSetDlg editor;
        editor.startdate = u"2027-03-09";
        editor.rrule = u"FREQ=WEEKLY;BYDAY=TU";
        editor.exdate = u"2027-03-23";
        std::string asked;
        // Stands in for the question box: it records the text and answers at once.
        editor.repeat.askMove = [&](const CString& question) {
            asked = question.ToUtf8();
            return yes;
        };
        Run(editor, [&](CAddDataSetDlg* dialog) {
            // From Tuesday the 9th to Thursday the 11th is two days. With yes, the exception date
            // moves by the same two days, from the 23rd to the 25th; with no, it stays.
            TypeInto(FindControl(dialog, IDC_EVENT_START_DATE), "2027-03-11");
            ClickOn(FindControl(dialog, IDC_EVENT_NAME));
            PumpUntil([&] { return !asked.empty(); });
            PressOk(dialog);
        });
        EXPECT_EQ("The event repeats weekly on Tue, the day it started on. Repeat on Thu instead?",
                  asked);
        EXPECT_EQ(CString(yes ? u"FREQ=WEEKLY;BYDAY=TH" : u"FREQ=WEEKLY;BYDAY=TU"), editor.rrule);
        EXPECT_EQ(CString(yes ? u"2027-03-25" : u"2027-03-23"), editor.exdate)
            << "an exception date moves with the series, to the same week";
    }
}

TEST_F(EventEditorTest, ARuleTheGroupCannotShowIsKept) {
    CAddDataSetDlg editor;
    editor.startdate = u"2027-03-09";
    // In iCalendar terms this is the last working day of the month: of all Mondays to Fridays,
    // BYSETPOS=-1 takes the last one. The group has no controls for that.
    editor.rrule = u"FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1";
    Run(editor, [&](CAddDataSetDlg* dialog) {
        // Of the rows, the exception dates alone remain, since they can be edited without
        // understanding the rule.
        EXPECT_EQ("except", RepeatRows(dialog));
        EXPECT_NE(std::string::npos,
                  Utf8(FindControl(dialog, IDC_EVENT_REPEAT_KEPT)->GetLabel()).find("kept as stored"));
        PressOk(dialog);
    });
    EXPECT_EQ(CString(u"FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1"), editor.rrule);
}

// A date box left with a date in another form says so below the dates and offers the ISO
// form, which the button (or its key) puts in; what was typed stays until then.
TEST_F(EventEditorTest, ADateInAnotherFormIsNamedWithItsIsoForm) {
    CAddDataSetDlg editor;
    Run(editor, [&](CAddDataSetDlg* dialog) {
        wxWindow* note = FindControl(dialog, IDC_EVENT_DATE_NOTE);
        wxWindow* fix = FindControl(dialog, IDC_EVENT_DATE_FIX);
        // The note shows a general hint until there is something to report. It is kept here to
        // check later that the hint comes back.
        const std::string hint = Utf8(note->GetLabel());
        EXPECT_FALSE(fix->IsShown());
        // 31 cannot be a month, so this date has a single reading and the button can offer it.
        TypeInto(FindControl(dialog, IDC_EVENT_END_DATE), "31/12/2026");
        ClickOn(FindControl(dialog, IDC_EVENT_NAME));
        EXPECT_TRUE(PumpUntil([&] { return fix->IsShown(); })) << "said when the box is left";
        EXPECT_NE(std::string::npos, Utf8(note->GetLabel()).find("End date \"31/12/2026\""))
            << Utf8(note->GetLabel());
        EXPECT_EQ("Chan&ge to 2026-12-31", Utf8(fix->GetLabel()));
        ExpectEverythingInSight(dialog);
        // Keeps a highlight or tooltip under the pointer out of the picture.
        MovePointerAway();
        SaveScreenshot(dialog, "event-editor-date-note");
        // Alt+G is the button's key, from the ampersand before the g in its label.
        PressKey('g', wxMOD_ALT);
        auto* end = ControlOf<wxTextCtrl>(dialog, IDC_EVENT_END_DATE);
        // A button's key presses it for a moment before it clicks.
        EXPECT_TRUE(PumpUntil([&] { return end->GetValue() == "2026-12-31"; }))
            << Utf8(end->GetValue());
        EXPECT_FALSE(fix->IsShown());
        EXPECT_EQ(hint, Utf8(note->GetLabel()));

        // This can be 3 April or 4 March, so there is no single ISO form to put in.
        TypeInto(FindControl(dialog, IDC_EVENT_START_DATE), "03/04/2026");
        ClickOn(FindControl(dialog, IDC_EVENT_NAME));
        // The button stays hidden in this case, so the wait is for the note to differ from the
        // hint.
        EXPECT_TRUE(PumpUntil([&] { return Utf8(note->GetLabel()) != hint; }));
        EXPECT_NE(std::string::npos, Utf8(note->GetLabel()).find("2026-04-03"))
            << "both readings are named";
        EXPECT_FALSE(fix->IsShown()) << "and none is offered for the designer";
        PressOk(dialog);
    });
    EXPECT_EQ(CString(u"03/04/2026"), editor.startdate) << "kept as typed";
    EXPECT_EQ(CString(u"2026-12-31"), editor.enddate);
}

// A label's key moves the focus to its control, or to the one of its place that is shown.
TEST_F(EventEditorTest, AccessKeysReachTheControlsTheirLabelsName) {
    CAddDataSetDlg editor;
    // The weekly rule makes the rows for days and interval visible; their keys need a shown
    // control to move to.
    editor.rrule = u"FREQ=WEEKLY;BYDAY=TU";
    editor.startdate = u"2027-03-09";
    Run(editor, [&](CAddDataSetDlg* dialog) {
        // Start date has the focus when the dialog opens, so its key comes last, when the focus
        // has to move back to it.
        const struct {
            char key;
            int focused;
        } cases[] = {
            {'t', IDC_EVENT_START_TIME},
            {'m', IDC_EVENT_NAME},
            {'c', IDC_EVENT_COLOR},
            {'p', IDC_EVENT_PAGE},           // a new event links to a page: the page field
            {'a', IDC_EVENT_REPEAT_MONDAY},  // the row of days
            {'v', IDC_EVENT_REPEAT_INTERVAL},
            {'d', IDC_EVENT_START_DATE},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.key);
            PressKey(c.key, wxMOD_ALT);
            EXPECT_EQ(FindControl(dialog, c.focused), wxWindow::FindFocus());
        }
        PressCancel(dialog);
    });
}

// Also the user guide's picture.
TEST_F(EventEditorTest, EverythingIsInSight) {
    CAddDataSetDlg editor;
    // Fills the fields of the dialog, so that the check and the picture cover it with real content
    // and with the repeat rows open.
    editor.title = u"Summer party";
    editor.startdate = u"2024-07-12";
    editor.starttime = u"18:00";
    editor.enddate = u"2024-07-12";
    editor.endtime = u"23:00";
    editor.eventColor = 0x00D88837;
    editor.url = u"./home.html";
    // 12 July 2024 is a Friday, and so are the last date, 30 August, and the exception, 2 August.
    // The rule therefore agrees with the start date and leaves seven dates: eight Fridays less
    // one.
    editor.rrule = u"FREQ=WEEKLY;BYDAY=FR;UNTIL=20240830";
    editor.exdate = u"2024-08-02";
    editor.description = u"Music and food in the garden.\nBring a chair.";
    editor.location = u"Town hall garden";
    editor.category = u"Festival";
    editor.categories.Add(u"Festival");
    editor.categories.Add(u"Concert");
    Run(editor, [&](CAddDataSetDlg* dialog) {
        ExpectEverythingInSight(dialog);
        MovePointerAway();
        SaveScreenshot(dialog, "event-editor");
        // The picture is taken by now, and nothing is checked after the dialog closes, so Cancel
        // is enough to end the run.
        PressCancel(dialog);
    });
}

}  // namespace
