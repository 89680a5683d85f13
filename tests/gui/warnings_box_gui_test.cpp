// swhost's warnings box, as the page editor shows it over a confirmed property sheet.
#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/scrolwin.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/gui/warnings_box.h"
#include "tests/support/gui_app.h"
#include "tests/support/gui_input.h"

namespace {

class WarningsBoxTest : public GuiTest {};

// The scrolled part of the box, which holds the warnings.
wxScrolledWindow* WarningsOf(wxWindow* box) {
    for (wxWindow* child : box->GetChildren())
        if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(child)) return scrolled;
    return nullptr;
}

TEST_F(WarningsBoxTest, TheWarningsBoxIsAMessagesWidthCentredOnTheSheetAndScrollsWhenLong) {
    const std::string path =
        "/home/designer/sites/the-sports-club-of-the-village/calendars/"
        "events-of-the-summer-season.csv";
    const struct {
        const char* why;
        size_t count;
        bool mustScroll;
    } cases[] = {{"two warnings", 2, false}, {"many warnings", 60, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A sheet-sized window somewhere on the screen, as the box's parent.
        wxDialog sheet(nullptr, wxID_ANY, "Dayloom", wxDefaultPosition, wxSize(500, 360));
        ASSERT_TRUE(ShowAndWait(&sheet));
        // In the middle of the screen, where a box centred on it has room on every side.
        const wxRect middle = wxDisplay(&sheet).GetClientArea();
        const wxPoint to(middle.x + (middle.width - 500) / 2, middle.y + (middle.height - 360) / 2);
        sheet.Move(to);
        PumpUntil([&] { return sheet.GetPosition() == to; });
        std::vector<std::string> warnings;
        for (size_t i = 0; i < c.count; ++i)
            warnings.push_back("warning: dayloom1: localFilePath: the CSV file '" + path +
                               "' cannot be read (No such file or directory): the visitor sees "
                               "no events, and the page shows an empty calendar");
        bool checked = false;
        ModalDriver driver([&](wxDialog* box) {
            checked = true;
            EXPECT_EQ(kWarningsBoxTitle, box->GetTitle());
            ExpectEverythingInSight(box);
            const wxRect screen = wxDisplay(box).GetClientArea(), at = box->GetScreenRect(),
                         under = sheet.GetScreenRect();
            // A message's line of text, its icon and margins; not the screen's width.
            wxClientDC dc(box);
            dc.SetFont(box->GetFont());
            EXPECT_LE(at.width, 64 * dc.GetCharWidth() + 150) << "on " << screen.width;
            EXPECT_GE(at.width, std::min(300, screen.width / 2));
            EXPECT_NEAR(under.x + under.width / 2, at.x + at.width / 2, 2)
                << "centred on the sheet";
            EXPECT_NEAR(under.y + under.height / 2, at.y + at.height / 2, 2);
            EXPECT_TRUE(sheet.IsShown()) << "the sheet stays behind it";
            wxScrolledWindow* text = WarningsOf(box);
            ASSERT_NE(nullptr, text);
            if (c.mustScroll) {
                EXPECT_GT(text->GetVirtualSize().y, text->GetClientSize().y);
            } else {
                SaveScreenshot(box, "warnings-box");
            }
            PressKey(WXK_RETURN);
        });
        EXPECT_EQ(WarningsAnswer::GoBack, AskAboutWarnings(&sheet, warnings))
            << "Go back is the default";
        EXPECT_TRUE(checked);
    }
}

}  // namespace
