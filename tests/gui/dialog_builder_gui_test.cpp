/*
 * Builds one dialog from a template held in memory and checks the result in real windows:
 * positions, kinds, ids, styles, data exchange, keys and the profile store. The fixture registers
 * the template before each test and takes it out afterwards, and the dialog finds it by number.
 * Some tests call CreateFromTemplate and inspect the controls; others run DoModal, where a
 * ModalDriver callback acts on the dialog while its loop runs. The tests name controls by template
 * id, and the builder gives the windows different ids, so lookups go through GetDlgItem.
 */
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <map>
#include <typeinfo>

#include "controls/dialog.h"
#include "controls/dialog_builder.h"
#include "controls/up_down.h"
#include "platform/application_profile.h"
#include "tests/support/gui_app.h"
#include "tests/support/temp_folder.h"

namespace {

// Must agree with the resource name "#30001" in the fixture, or TestDialog finds no template.
constexpr int kTestDialog = 30001;
// 5101 would be wx's Cancel id, and 5100 its OK, were the ids not moved.
constexpr int kTitle = 5101;
constexpr int kNotes = 5100;
constexpr int kKind = 5053;
constexpr int kUrl = 5033;
constexpr int kRounded = 5094;

// Listed in the reverse of alphabetical order, so that the sorting asked for by CBS_SORT shows:
// "false" has to move to index 0.
constexpr const char16_t* kFlags[] = {u"true", u"false"};

// Rectangles are x, y, width and height in dialog units, not pixels. The height of a combo box
// takes in its dropped list, so 61 for kKind is far more than the closed box needs. The position
// test reads its expectations from this table, so a new row is checked there without further code.
constexpr DialogItem kItems[] = {
    {5000, DialogItemKind::Label, u"&Title:", {7, 9, 40, 8}, 0},
    {kTitle, DialogItemKind::Edit, u"", {50, 7, 120, 12}, ES_AUTOHSCROLL | WS_TABSTOP},
    {5001, DialogItemKind::Label, u"Kind:", {7, 27, 40, 8}, 0},
    {kKind, DialogItemKind::ComboList, u"", {50, 25, 120, 61}, WS_TABSTOP},
    {5002, DialogItemKind::Label, u"URL:", {7, 45, 40, 8}, 0},
    {kUrl, DialogItemKind::ComboEdit, u"", {50, 43, 120, 72}, CBS_AUTOHSCROLL | WS_TABSTOP},
    {5003, DialogItemKind::GroupBox, u"Options", {178, 4, 115, 58}, 0},
    {kRounded, DialogItemKind::CheckBox, u"Rounded Corners", {184, 16, 71, 10}, WS_TABSTOP},
    {5005, DialogItemKind::RadioButton, u"Month", {184, 30, 50, 10}, WS_GROUP | WS_TABSTOP},
    {5006, DialogItemKind::RadioButton, u"Week", {184, 44, 50, 10}, 0},
    {5007, DialogItemKind::Label, u"Right", {240, 30, 40, 8}, SS_RIGHT},
    {5008, DialogItemKind::UpDown, u"", {280, 44, 11, 14}, WS_DISABLED},
    {5012, DialogItemKind::ComboList, u"", {236, 44, 40, 37}, CBS_SORT, kFlags},
    {kNotes, DialogItemKind::Edit, u"", {7, 64, 163, 40}, ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL},
    {5009, DialogItemKind::ListReport, u"", {7, 108, 163, 50}, LVS_SINGLESEL},
    {5010, DialogItemKind::Tree, u"", {178, 66, 115, 92},
     TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT},
    {5011, DialogItemKind::PushButton, u"&Browse...", {7, 164, 50, 14}, WS_DISABLED},
    {IDOK, DialogItemKind::DefaultButton, u"OK", {188, 164, 50, 14}, WS_TABSTOP},
    {IDCANCEL, DialogItemKind::PushButton, u"Cancel", {243, 164, 50, 14}, WS_TABSTOP},
};
constexpr DialogTemplate kTemplate = {kTestDialog, u"Builder test", 300, 184, u"MS Sans Serif", 8,
                                      DS_MODALFRAME | WS_CAPTION | WS_SYSMENU, kItems};

// The members start with values that differ from the ones the modal test enters, so a load or a
// save that does nothing is noticed.
class TestDialog : public CDialog {
public:
    TestDialog() : CDialog(kTestDialog) {}
    CString title = u"first";
    CString url = u"https://example.com/";
    int kind = 1;
    int rounded = 0;
    int initialised = 0;

protected:
    // The choice has no entries in the template. They are appended before the base call because
    // index 1, the starting value of kind, can be selected only once a second entry exists.
    bool OnInitDialog() override {
        ++initialised;
        auto* kinds = dynamic_cast<wxChoice*>(GetDlgItem(kKind));
        kinds->Append("External web address");
        kinds->Append("Page in this project");
        return CDialog::OnInitDialog();
    }
    // One function serves both directions: dx tells each DDX call whether to fill the control from
    // the member or the member from the control. The ids are those of the template.
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Text(dx, kTitle, title);
        DDX_CBIndex(dx, kKind, kind);
        DDX_CBString(dx, kUrl, url);
        DDX_Check(dx, kRounded, rounded);
    }
};

class DialogBuilderTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        RegisterResourceTable(table_);
    }
    void TearDown() override { UnregisterResourceTable(table_); }

    // The registered span points into this array, so the array has to live until TearDown has
    // unregistered it. As a member of the fixture it does.
    const ResourceEntry entries_[1] = {DialogResourceEntry(u"#30001", kTemplate)};
    std::span<const ResourceEntry> table_{entries_};
};

TEST_F(DialogBuilderTest, EveryItemStandsAtItsRectangleWithItsKindAndMovedId) {
    TestDialog dialog;
    ASSERT_TRUE(dialog.CreateFromTemplate());
    EXPECT_EQ("Liberation Sans", dialog.GetFont().GetFaceName()) << "the host's dialog face";
    EXPECT_EQ(8, dialog.GetFont().GetPointSize());
    // Dialog units depend on the font, so the expected pixels are worked out from the units of
    // this very dialog and not from fixed numbers.
    DialogBaseUnits units = dialog.GetBaseUnits();
    EXPECT_EQ(wxSize(ToPixelsX(300, units), ToPixelsY(184, units)), dialog.GetClientSize());

    const struct {
        int id;
        const std::type_info& type;
    } kinds[] = {
        {5000, typeid(wxStaticText)}, {kTitle, typeid(wxTextCtrl)},   {kKind, typeid(wxChoice)},
        {kUrl, typeid(wxComboBox)},   {5003, typeid(wxStaticBox)},    {kRounded, typeid(wxCheckBox)},
        {5005, typeid(wxRadioButton)}, {5008, typeid(CUpDownCtrl)},  {5009, typeid(wxListCtrl)},
        {5010, typeid(wxTreeCtrl)},   {IDOK, typeid(wxButton)},       {IDCANCEL, typeid(wxButton)},
    };
    for (const auto& k : kinds) {
        wxWindow* window = dialog.GetDlgItem(k.id);
        ASSERT_NE(nullptr, window) << k.id;
        // typeid gives the exact class of the object, so a class derived from the expected one
        // fails here, where a dynamic_cast would let it pass.
        EXPECT_EQ(std::string(k.type.name()), typeid(*window).name()) << k.id;
    }
    // A label beside a box stands on the box's line, as tall as the box, whatever its template
    // says; one beside nothing ("Right") keeps its rectangle.
    const std::map<int, int> beside = {{5000, kTitle}, {5001, kKind}, {5002, kUrl}};
    for (const DialogItem& item : kItems) {
        SCOPED_TRACE(item.id);
        wxWindow* window = dialog.GetDlgItem(item.id);
        ASSERT_NE(nullptr, window);
        wxSize size = window->GetSize();
        // For a label with a box, x and width come from the template but top and height from the
        // box. Item 5000 asks for y 9 and height 8; its box kTitle has y 7 and height 12, and the
        // label must take those.
        if (auto box = beside.find(item.id); box != beside.end()) {
            const wxRect line = dialog.GetDlgItem(box->second)->GetRect();
            EXPECT_EQ(wxRect(ToPixelsX(item.rect.x, units), line.y, ToPixelsX(item.rect.cx, units),
                             line.height),
                      window->GetRect());
            continue;
        }
        EXPECT_EQ(wxPoint(ToPixelsX(item.rect.x, units), ToPixelsY(item.rect.y, units)),
                  window->GetPosition());
        if (item.kind == DialogItemKind::ComboList || item.kind == DialogItemKind::ComboEdit) {
            EXPECT_EQ(ToPixelsX(item.rect.cx, units), size.x);
            EXPECT_LT(size.y, ToPixelsY(item.rect.cy, units)) << "the list's height is not the box's";
        } else if (item.kind == DialogItemKind::CheckBox) {
            // A check box may grow beyond its template width when the text needs more room in the
            // host's font, so the width is a lower bound.
            EXPECT_GE(size.x, ToPixelsX(item.rect.cx, units));
            EXPECT_GE(size.x, window->GetBestSize().x) << "the text fits";
        } else {
            EXPECT_EQ(wxSize(ToPixelsX(item.rect.cx, units), ToPixelsY(item.rect.cy, units)), size);
        }
        // OK and Cancel become wx's own ids, while the others are shifted by a fixed offset.
        // TemplateIdOf has to undo both mappings: kTitle goes from 5101 to 5101 + kWindowIdOffset
        // and back.
        int expectedId = item.id == IDOK       ? wxID_OK
                         : item.id == IDCANCEL ? wxID_CANCEL
                                               : item.id + kWindowIdOffset;
        EXPECT_EQ(expectedId, window->GetId());
        EXPECT_EQ(item.id, TemplateIdOf(window->GetId()));
        // IsThisEnabled reads the control's own state, so a disabled parent could not hide a wrong
        // flag.
        EXPECT_EQ((item.style & WS_DISABLED) == 0, window->IsThisEnabled());
    }
    EXPECT_EQ(dialog.GetDlgItem(IDOK), dialog.GetDefaultItem());
    // WS_GROUP on "Month" starts a radio group; "Week" has no such flag and so belongs to the same
    // one.
    EXPECT_TRUE(dialog.GetDlgItem(5005)->HasFlag(wxRB_GROUP));
    EXPECT_TRUE(dialog.GetDlgItem(kNotes)->HasFlag(wxTE_MULTILINE));
    auto* flags = dynamic_cast<wxChoice*>(dialog.GetDlgItem(5012));
    ASSERT_EQ(2u, flags->GetCount()) << "the template's list items";
    EXPECT_EQ("false", flags->GetString(0)) << "a sorted box sorts them";

    dialog.Show();
    SaveScreenshot(&dialog, "dialog_builder_all_kinds");
    dialog.Hide();
}

// The scrolled windows at and below window.
void ScrolledWindows(wxWindow* window, std::vector<GtkScrolledWindow*>& found) {
    // The handle can be null for a window without a widget of its own, hence the test before the
    // GTK type check.
    auto* widget = static_cast<GtkWidget*>(window->GetHandle());
    if (widget && GTK_IS_SCROLLED_WINDOW(widget)) found.push_back(GTK_SCROLLED_WINDOW(widget));
    // The scrolled widget may belong to a child: wx's generic list control, for one, is made of
    // several windows.
    for (wxWindow* child : window->GetChildren()) ScrolledWindows(child, found);
}

TEST_F(DialogBuilderTest, ListsShowTheirBorderAndScrollBarsAndDropDownBelowTheirBox) {
    TestDialog dialog;
    ASSERT_TRUE(dialog.CreateFromTemplate());
    ASSERT_TRUE(ShowAndWait(&dialog));
    for (int id : {5009, 5010, static_cast<int>(kNotes)}) {
        SCOPED_TRACE(id);
        std::vector<GtkScrolledWindow*> scrolled;
        ScrolledWindows(dialog.GetDlgItem(id), scrolled);
        // Without this the loop below would pass on a control in which no scrolled window was
        // found.
        ASSERT_FALSE(scrolled.empty());
        for (GtkScrolledWindow* window : scrolled)
            EXPECT_FALSE(gtk_scrolled_window_get_overlay_scrolling(window))
                << "scroll bars that show only under the pointer";
    }
    for (int id : {5009, 5010})
        EXPECT_EQ(wxBORDER_SIMPLE, dialog.GetDlgItem(id)->GetBorder()) << id;
    for (int id : {static_cast<int>(kKind), static_cast<int>(kUrl)}) {
        // GTK writes a gboolean, which is as wide as an int, through this pointer, so a C++ bool
        // would be too small. The nullptr ends the variable argument list.
        gboolean list = FALSE;
        gtk_widget_style_get(static_cast<GtkWidget*>(dialog.GetDlgItem(id)->GetHandle()),
                             "appears-as-list", &list, nullptr);
        EXPECT_TRUE(list) << id << ": a menu over the box would run off a screen's top";
    }
    dialog.Hide();
}

TEST_F(DialogBuilderTest, DoModalLoadsTheMembersAndOkSavesThem) {
    TestDialog dialog;
    // The driver has to exist before DoModal, which does not return until the dialog ends. The
    // controls are reached from inside the callback, while the dialog is running.
    ModalDriver driver([&](wxDialog*) {
        EXPECT_EQ("first", dynamic_cast<wxTextCtrl*>(dialog.GetDlgItem(kTitle))->GetValue());
        EXPECT_EQ(1, dynamic_cast<wxChoice*>(dialog.GetDlgItem(kKind))->GetSelection());
        EXPECT_EQ("https://example.com/",
                  dynamic_cast<wxComboBox*>(dialog.GetDlgItem(kUrl))->GetValue());
        dynamic_cast<wxTextCtrl*>(dialog.GetDlgItem(kTitle))->SetValue("typed");
        dynamic_cast<wxChoice*>(dialog.GetDlgItem(kKind))->SetSelection(0);
        dynamic_cast<wxCheckBox*>(dialog.GetDlgItem(kRounded))->SetValue(true);
        dynamic_cast<wxComboBox*>(dialog.GetDlgItem(kUrl))->SetValue("./page.html");
        // The click is sent straight to the button's event handler, so this test depends on
        // neither pointer nor focus. As a command event it can travel up from the button to the
        // dialog.
        wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
        click.SetEventObject(dialog.GetDlgItem(IDOK));
        dialog.GetDlgItem(IDOK)->GetEventHandler()->ProcessEvent(click);
    });
    // The result is the template's IDOK, not wxID_OK, although the button carries the wx id.
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(1, driver.entered());
    EXPECT_EQ(1, dialog.initialised);
    EXPECT_EQ(CString(u"typed"), dialog.title);
    EXPECT_EQ(0, dialog.kind);
    EXPECT_EQ(1, dialog.rounded);
    EXPECT_EQ(CString(u"./page.html"), dialog.url);
}

TEST_F(DialogBuilderTest, EscapeCancelsAndKeepsTheMembers) {
    TestDialog dialog;
    ModalDriver driver([&](wxDialog*) {
        dialog.GetDlgItem(kTitle)->SetFocus();
        dynamic_cast<wxTextCtrl*>(dialog.GetDlgItem(kTitle))->SetValue("typed");
        // Lets the focus change take effect before the simulated key is sent, since that key goes
        // to whatever has the focus.
        Pump();
        wxUIActionSimulator().Char(WXK_ESCAPE);
    });
    EXPECT_EQ(IDCANCEL, dialog.DoModal()) << "a control with id 5101 must not turn Escape into OK";
    EXPECT_EQ(CString(u"first"), dialog.title);
}

TEST_F(DialogBuilderTest, EnterPressesTheDefaultButton) {
    TestDialog dialog;
    ModalDriver driver([&](wxDialog*) {
        dialog.GetDlgItem(kTitle)->SetFocus();
        dynamic_cast<wxTextCtrl*>(dialog.GetDlgItem(kTitle))->SetValue("typed");
        Pump();
        // Enter is typed in the title box and not on the button, so the dialog itself has to find
        // its default button.
        wxUIActionSimulator().Char(WXK_RETURN);
    });
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(CString(u"typed"), dialog.title);
}

TEST_F(DialogBuilderTest, AMissingTemplateOpensNothing) {
    // No entry is registered for 30002, so there is no template and DoModal reports -1 without
    // running a loop.
    CDialog dialog(30002);
    EXPECT_EQ(nullptr, dialog.GetTemplate());
    EXPECT_EQ(-1, dialog.DoModal());
}

TEST_F(DialogBuilderTest, AFactoryMakesTheControlInsteadOfTheKind) {
    struct Marked : wxButton {
        // The label "made" differs from the template's "&Browse...", which shows whose constructor
        // ran.
        Marked(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
            : wxButton(parent, id, "made", pos, size, style) {}
    };
    TestDialog dialog;
    // The factory must be set before the controls are created, as it is looked up by template id
    // while they are being made.
    dialog.SetControlFactory(5011, MakeControl<Marked>);
    ASSERT_TRUE(dialog.CreateFromTemplate());
    auto* made = dynamic_cast<Marked*>(dialog.GetDlgItem(5011));
    ASSERT_NE(nullptr, made);
    EXPECT_EQ("made", made->GetLabel());
    // Marked never disables itself, so the state can only come from WS_DISABLED on item 5011,
    // applied after the factory returns.
    EXPECT_FALSE(made->IsThisEnabled()) << "the template's style still applies";
}

TEST_F(DialogBuilderTest, TheProfileLivesInTheApplicationsStore) {
    EXPECT_EQ(CString(u"DayloomTests"), GetAppRegistryKey());
    EXPECT_EQ(CString(u"gui_tests"), GetAppProfileName());
    // Read before anything is written: the key is absent, so the given default comes back.
    EXPECT_EQ(CString(u"none"), GetProfileString(u"Settings", u"LastExpanded", u"none"));
    ASSERT_TRUE(WriteProfileString(u"Settings", u"LastExpanded", u"Blog"));
    EXPECT_EQ(CString(u"Blog"), GetProfileString(u"Settings", u"LastExpanded"));
    // The path is the config folder, then the registry key, then the profile name, which ties the
    // two names checked above to the place on disk.
    std::string file = ReadFileBytes(TestConfigFolder() + "/DayloomTests/gui_tests/settings.ini");
    EXPECT_NE(std::string::npos, file.find("[Settings]\nLastExpanded=Blog\n")) << file;
}

}  // namespace
