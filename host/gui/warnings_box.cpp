/*
 * Builds a modal dialog from the report's warnings, runs it and turns the button pressed into a
 * WarningsAnswer. The text is wrapped before any control is made, because the size of the wrapped
 * text decides the size of the scrolling area, and that in turn the size of the box.
 */
#include "host/gui/warnings_box.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <algorithm>

#include "host/gui/warnings_text.h"
#include "platform/window_front.h"

namespace {

// Numbered above wxID_HIGHEST to stay clear of the toolkit's stock ids.
constexpr int kGoBack = wxID_HIGHEST + 1;
constexpr int kKeep = wxID_HIGHEST + 2;
// A message box's text is about this many average letters wide.
constexpr int kLineLetters = 64;

}  // namespace

WarningsAnswer AskAboutWarnings(wxWindow* parent, const std::vector<std::string>& warnings) {
    wxDialog box(parent, wxID_ANY, kWarningsBoxTitle, wxDefaultPosition, wxDefaultSize,
                 wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    // Without a parent, the screen the box itself is on sets the limits.
    const wxRect screen = wxDisplay(parent ? parent : &box).GetClientArea();
    wxClientDC dc(&box);
    dc.SetFont(box.GetFont());
    // With letters 8 pixels wide this is 512, unless four fifths of the screen is less.
    const int width = std::min(dc.GetCharWidth() * kLineLetters, screen.width * 4 / 5);
    // Measures in the box's own font, set on dc above; another font would make the wrapped lines
    // come out too wide or too narrow.
    auto measure = [&dc](std::string_view text) {
        return dc.GetTextExtent(wxString::FromUTF8(std::string(text))).x;
    };
    std::string text;
    for (const std::string& line : warnings)
        text += (text.empty() ? "" : "\n\n") + WrapText(WarningParagraph(line), width, measure);

    // The controls belong to their parent windows and the sizers to the window they are set on, so
    // nothing here is deleted by hand.
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(&box, wxID_ANY, "The visitor will not see the calendar as meant:"),
                0, wxBOTTOM, 8);
    // The warnings scroll when they are more than a third of the screen can show.
    auto* scroller = new wxScrolledWindow(&box, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                          wxVSCROLL | wxBORDER_NONE);
    auto* lines = new wxStaticText(scroller, wxID_ANY, wxString::FromUTF8(text));
    auto* inner = new wxBoxSizer(wxVERTICAL);
    inner->Add(lines);
    scroller->SetSizer(inner);
    // A horizontal step of 0 leaves vertical scrolling only; one step is a line of text.
    scroller->SetScrollRate(0, dc.GetCharHeight());
    const wxSize shown = lines->GetBestSize();
    const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &box);
    const int tallest = screen.height / 3;
    // On a screen 900 pixels high the limit is 300: text 420 high gets 300 and extra width for the
    // scroll bar, text 200 high gets 200 and none. Must be set before SetSizerAndFit, which works
    // from it.
    scroller->SetMinSize(
        wxSize(shown.x + (shown.y > tallest ? scrollBar : 0), std::min(shown.y, tallest)));
    column->Add(scroller, 1, wxEXPAND | wxBOTTOM, 8);
    column->Add(new wxStaticText(&box, wxID_ANY,
                                 "Go back to the settings, keep them as they are, or cancel the "
                                 "changes?"));

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxStaticBitmap(&box, wxID_ANY,
                                wxArtProvider::GetBitmap(wxART_WARNING, wxART_MESSAGE_BOX)),
             0, wxRIGHT, 12);
    top->Add(column, 1, wxEXPAND);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* goBack = new wxButton(&box, kGoBack, "&Go back");
    buttons->Add(goBack, 0, wxRIGHT, 6);
    buttons->Add(new wxButton(&box, kKeep, "&Keep"), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(&box, wxID_CANCEL, "Cancel"));
    // Enter goes back to the settings, so a hasty key press neither keeps nor cancels anything.
    goBack->SetDefault();
    goBack->SetFocus();
    // A dialog closes by itself for wxID_CANCEL but not for these two ids. Capturing box by
    // reference holds because the modal loop ends before the function returns.
    for (int id : {kGoBack, kKeep})
        box.Bind(
            wxEVT_BUTTON, [&box, id](wxCommandEvent&) { box.EndModal(id); }, id);

    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(top, 1, wxEXPAND | wxALL, 12);
    all->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    box.SetSizerAndFit(all);
    box.CentreOnParent();
    const int answer = ShowModalInFront(box);
    // Whatever is not one of the two buttons counts as Cancel, including Escape and the title
    // bar's close button.
    return answer == kGoBack ? WarningsAnswer::GoBack
           : answer == kKeep ? WarningsAnswer::Keep
                             : WarningsAnswer::Cancel;
}
