/*
 * Drives the history box and the font list in a real frame and checks the settings they leave
 * behind. The fixture shows one frame with a panel, and most tests put their boxes on that panel.
 * A history test first calls ReadEntries, which ties the box to a section, and then RememberText,
 * which adds the box's text to the list and stores it. The font tests either swap the current
 * Fontconfig configuration before building the box or build it from a dialog template through a
 * control factory.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <algorithm>
#include <filesystem>

#include "controls/dialog.h"
#include "controls/font_combobox.h"
#include "controls/history_combo.h"
#include "platform/application_profile.h"
#include "platform/settings_store.h"
#include "tests/support/gui_app.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_fonts.h"

namespace {

class ComboBoxTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // A skip or fatal failure inside the base SetUp leaves only that function, so it has to be
        // looked for here before a window is made.
        if (IsSkipped() || HasFatalFailure()) return;
        frame_ = new wxFrame(nullptr, wxID_ANY, "Combo boxes", wxPoint(100, 100), wxSize(400, 200));
        panel_ = new wxPanel(frame_);
        ASSERT_TRUE(ShowAndWait(frame_));
    }
    void TearDown() override {
        // frame_ is still null when SetUp stopped early. Destroying the frame takes the panel and
        // its boxes along, but a top-level window is deleted later from the event loop, hence the
        // Pump.
        if (frame_) frame_->Destroy();
        Pump();
    }
    CHistoryCombo* NewHistory(const wxString& text = "") {
        auto* combo = new CHistoryCombo(panel_, wxID_ANY, wxPoint(10, 10), wxSize(300, -1));
        // ChangeValue sets the text without sending a text event, which SetValue would do.
        combo->ChangeValue(text);
        return combo;
    }
    static std::vector<std::string> Items(const wxItemContainer& list) {
        std::vector<std::string> items;
        for (unsigned i = 0; i < list.GetCount(); ++i) items.push_back(list.GetString(i).utf8_string());
        return items;
    }

    wxFrame* frame_ = nullptr;
    wxPanel* panel_ = nullptr;
};

TEST_F(ComboBoxTest, TheHistorySurvivesClosingAndReopening) {
    const CString section = u"History_Reopen";
    {
        CHistoryCombo* combo = NewHistory("  https://first.example/  ");
        combo->ReadEntries(section);
        EXPECT_EQ(section, combo->GetSectionName());
        EXPECT_EQ(0u, combo->GetCount());
        // The result is the entry's index, 0 for the first address and 1 for the second, so new
        // entries go to the end. The spaces around the first address are gone when it is read back
        // below.
        EXPECT_EQ(0, combo->RememberText());
        combo->ChangeValue("https://second.example/");
        EXPECT_EQ(1, combo->RememberText());
        // A scheme with nothing after it is refused with -1 and is absent from the reopened list.
        combo->ChangeValue("http://");
        EXPECT_EQ(-1, combo->RememberText());
        EXPECT_EQ("http://", combo->GetValue()) << "the box keeps what was typed";
        combo->Destroy();
    }
    CHistoryCombo* reopened = NewHistory("https://being-edited.example/");
    reopened->ReadEntries(section);
    EXPECT_EQ((std::vector<std::string>{"https://first.example/", "https://second.example/"}),
              Items(*reopened));
    EXPECT_EQ("https://being-edited.example/", reopened->GetValue())
        << "reading the history leaves the box's text alone";
    // In the file a key is the section name followed by the index, and the value ends in a bar.
    std::string file = ReadFileBytes(TestConfigFolder() + "/DayloomTests/gui_tests/settings.ini");
    EXPECT_NE(std::string::npos,
              file.find("[History_Reopen]\nHistory_Reopen0=https://first.example/|\n"
                        "History_Reopen1=https://second.example/|\n"))
        << file;
}

TEST_F(ComboBoxTest, AnotherProgramsEntriesAreKeptWhenTheHistoryIsWritten) {
    const CString section = u"History_Shared";
    CHistoryCombo* combo = NewHistory("https://mine.example/");
    // The box reads its section before the other store writes. Were it to write back only what it
    // knew at this point, LastExpanded would be lost.
    combo->ReadEntries(section);
    // Another program with the same store writes meanwhile.
    SettingsStore other(*ApplicationStoreFolder(GetAppRegistryKey(), GetAppProfileName()));
    ASSERT_TRUE(other.Write(u"Settings", u"LastExpanded", u"Blog"));
    EXPECT_EQ(0, combo->RememberText());
    // A third store object reads the folder anew, so the checks do not rest on what the box or the
    // other store holds in memory.
    SettingsStore reread(other.folder());
    EXPECT_EQ(std::optional<CString>(u"Blog"), reread.Read(u"Settings", u"LastExpanded"));
    EXPECT_EQ(std::optional<CString>(u"https://mine.example/|"),
              reread.Read(section, u"History_Shared0"));
}

TEST_F(ComboBoxTest, AHistoryThatCannotBeStoredLeavesTheBoxWorking) {
    TempFolder temp;
    temp.Write("blocked", "a file where the configuration folder should be");
    // Copied into a string because the setenv below may invalidate the pointer that getenv
    // returns.
    std::string saved = getenv("XDG_CONFIG_HOME");
    // No folder can be created beneath a regular file, so opening the store fails. ReadEntries
    // then leaves the section name empty, and RememberText still returns index 0.
    setenv("XDG_CONFIG_HOME", (temp.path() / "blocked").c_str(), 1);
    CHistoryCombo* combo = NewHistory("https://example.com/");
    combo->ReadEntries(u"History_Blocked");
    EXPECT_TRUE(combo->GetSectionName().IsEmpty());
    EXPECT_EQ(0, combo->RememberText()) << "remembered in the list, written nowhere";
    EXPECT_EQ(1u, combo->GetCount());
    // The environment belongs to the whole process, so later tests need the old value back.
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
}

TEST_F(ComboBoxTest, TheFontListHoldsTheTrueTypeFamiliesOnly) {
    TempFolder temp;
    std::filesystem::create_directories(temp.path() / "fonts");
    WriteTrueTypeFont(temp.path() / "fonts/sans.ttf", "Dayloom Test Sans", false);
    WriteTrueTypeFont(temp.path() / "fonts/symbol.ttf", "Dayloom Test Symbol", true);
    WriteBdfFont(temp.path() / "fonts/bitmap.bdf", "Dayloom Test Bitmap");
    FcConfig* config = LoadFontConfig(WriteFontConfig(temp.path(), true));
    ASSERT_NE(nullptr, config);
    // Takes a reference to the current configuration, which keeps it alive while another one is
    // current.
    FcConfig* previous = FcConfigReference(nullptr);
    // Has to come before the box is built, since the box finds the test fonts through the current
    // configuration.
    FcConfigSetCurrent(config);

    auto* fonts = new CFontCombobox(panel_, wxID_ANY, wxPoint(10, 50), wxSize(200, -1), wxCB_SORT);
    std::vector<std::string> items = Items(*fonts);
    // Asks for exactly one match, so a family listed twice fails as well as one left out.
    auto has = [&](const char* name) { return std::count(items.begin(), items.end(), name) == 1; };
    EXPECT_TRUE(has("Dayloom Test Sans"));
    EXPECT_TRUE(has("Liberation Sans")) << "the system's fonts";
    EXPECT_FALSE(has("Dayloom Test Symbol")) << "a symbol font";
    EXPECT_FALSE(has("Dayloom Test Bitmap")) << "not a TrueType font";
    EXPECT_TRUE(std::is_sorted(items.begin(), items.end())) << "the box sorts";
    for (const std::string& item : items) EXPECT_NE('@', item[0]) << item;
    int sans = fonts->FindString("Dayloom Test Sans");
    ASSERT_NE(wxNOT_FOUND, sans);
    const LOGFONT* font = fonts->GetItemFont(static_cast<unsigned>(sans));
    ASSERT_NE(nullptr, font);
    EXPECT_EQ(CString(u"Dayloom Test Sans"), font->lfFaceName);
    EXPECT_EQ(ANSI_CHARSET, font->lfCharSet);

    // The last argument lifts the filter: the symbol and bitmap families refused above are now
    // listed.
    auto* all = new CFontCombobox(panel_, wxID_ANY, wxPoint(10, 90), wxSize(200, -1), 0, true);
    EXPECT_NE(wxNOT_FOUND, all->FindString("Dayloom Test Symbol")) << "all fonts wanted";
    EXPECT_NE(wxNOT_FOUND, all->FindString("Dayloom Test Bitmap"));

    // The old configuration becomes current again before the test's own references to both are
    // dropped.
    FcConfigSetCurrent(previous);
    FcConfigDestroy(previous);
    FcConfigDestroy(config);
}

// One list item whose text is empty, which is different from having no list items.
constexpr const char16_t* kEmptyEntry[] = {u""};
constexpr DialogItem kStyleItems[] = {
    {5043, DialogItemKind::ComboList, u"", {80, 16, 85, 70}, CBS_SORT | WS_TABSTOP, kEmptyEntry},
};
constexpr DialogTemplate kStyleTemplate = {30021, u"Style", 200, 60, u"MS Sans Serif", 8,
                                           WS_CAPTION, kStyleItems};

TEST_F(ComboBoxTest, InATemplateTheFontListBeginsWithItsEmptyEntry) {
    const ResourceEntry entries[] = {DialogResourceEntry(u"#30021", kStyleTemplate)};
    // The table must be registered before the dialog looks up its template, and unregistered
    // before the local entries go out of scope.
    RegisterResourceTable(entries);
    CDialog dialog(30021);
    // The factory replaces the plain drop-down list of the template, so it must be set before the
    // controls are created.
    dialog.SetControlFactory(5043, MakeControl<CFontCombobox>);
    ASSERT_TRUE(dialog.CreateFromTemplate());
    auto* fonts = dynamic_cast<CFontCombobox*>(dialog.GetDlgItem(5043));
    ASSERT_NE(nullptr, fonts);
    // More than one entry means that fonts were added beside the template's empty one. The box has
    // CBS_SORT, and an empty string sorts before the family names, so it stays at index 0.
    ASSERT_GT(fonts->GetCount(), 1u);
    EXPECT_EQ("", fonts->GetString(0));
    EXPECT_EQ(nullptr, fonts->GetItemFont(0)) << "an entry the list did not add carries no font";
    EXPECT_NE(wxNOT_FOUND, fonts->FindString("Liberation Sans"));
    UnregisterResourceTable(entries);
}

}  // namespace
