/*
 * Binds the Style page's controls to the setting copies and keeps what the contrast question
 * needs: the colours at opening and the order in which colours were chosen. OnInitDialog records
 * the first and starts listening for the second, and QuestionOnOk passes both on with the current
 * colours. askChange puts the resulting text to the user, and FocusSetting leads back to a control
 * by its setting's name.
 */
#include "ui/style_page.h"

#include <wx/msgdlg.h>  // before the generic box, which needs its base

#include <wx/generic/msgdlgg.h>

#include "controls/color_messages.h"
#include "controls/dialog_area.h"
#include "platform/window_front.h"
#include "resources/dialog_list.h"

namespace {

// Rows with control 0 and Exchange::None name settings that have no control on the page. The
// colour rows also decide which controls OnInitDialog listens to.
const PageBinding kBindings[] = {
    {"fontFamily", IDC_STYLE_FONT_FAMILY, Exchange::FontFamily},
    {"fontSize", IDC_STYLE_FONT_SIZE, Exchange::FontSize},
    {"titleFontSize", IDC_STYLE_TITLE_FONT_SIZE, Exchange::FontSize},
    {"backgroundColor", IDC_STYLE_BACKGROUND, Exchange::Color},
    {"borderColor", IDC_STYLE_BORDER, Exchange::Color},
    {"textColor", IDC_STYLE_TEXT, Exchange::Color},
    {"titleColor", IDC_STYLE_TITLE, Exchange::Color},
    {"eventBackgroundColor", IDC_STYLE_EVENT_BACKGROUND, Exchange::Color},
    {"eventTextColor", IDC_STYLE_EVENT_TEXT, Exchange::Color},
    {"todayBackgroundColor", IDC_STYLE_TODAY, Exchange::Color},
    {"buttonBackgroundColor", IDC_STYLE_BUTTON_BACKGROUND, Exchange::Color},
    {"buttonHoverColor", IDC_STYLE_BUTTON_HOVER, Exchange::Color},
    {"buttonTextColor", IDC_STYLE_BUTTON_TEXT, Exchange::Color},
    {"fullWidth", IDC_STYLE_FULL_WIDTH, Exchange::Index},
    {"naturalHeight", IDC_STYLE_NATURAL_HEIGHT, Exchange::Index},
    {"roundedButtons", IDC_STYLE_ROUNDED, Exchange::Check},
    {"reservedColor2", 0, Exchange::None},
    {"reservedColor3", 0, Exchange::None},
    {"reservedColor4", 0, Exchange::None},
};

}  // namespace

std::span<const PageBinding> StylePageBindings() { return kBindings; }

CStylePage::CStylePage() : CBoundPage(IDD_STYLE_PAGE, SettingPage::Style, kBindings) {
    // A std::function member, so it can be replaced after construction; the lambda holds this and
    // must not outlive the page.
    askChange = [this](const CString& question) {
        wxGenericMessageDialog box(wxGetTopLevelParent(this), wxString::FromUTF8(question.ToUtf8()),
                                   "Dayloom", wxYES_NO | wxYES_DEFAULT | wxICON_WARNING);
        box.SetYesNoLabels("&Change colours", "&Keep colours");
        return ShowModalInFront(box) == wxID_YES;
    };
}

namespace {

// The values fill ContrastColors by position, so their order must follow its members. A name that
// is no colour row of this page makes Color throw std::logic_error.
ContrastColors ColorsOf(SettingCopies& copies) {
    return {copies.Color("textColor"),
            copies.Color("backgroundColor"),
            copies.Color("titleColor"),
            copies.Color("buttonTextColor"),
            copies.Color("buttonBackgroundColor"),
            copies.Color("buttonHoverColor"),
            copies.Color("eventTextColor"),
            copies.Color("eventBackgroundColor")};
}

}  // namespace

bool CStylePage::OnInitDialog() {
    CBoundPage::OnInitDialog();
    // Taken before the user can choose anything, as the baseline that tells changed pairs from old
    // ones.
    opened_ = ColorsOf(copies);
    for (const PageBinding& binding : kBindings) {
        if (binding.exchange != Exchange::Color) continue;
        const CString setting = CString::FromUtf8(binding.setting);
        // Captures the name by value, because the loop's string is gone when the event arrives.
        Bind(
            EVT_COLORMSG_ACCEPTED,
            [this, setting](CColorMessageEvent& event) {
                // Without Skip the event would stop here, and handlers bound earlier for the same
                // control would not get it.
                event.Skip();
                // Repeats are kept: after text, background, text the last entry is text, which
                // makes it the latest choice.
                touched_.push_back(setting);
            },
            WindowIdOf(binding.control));
    }
    return true;
}

ContrastQuestion CStylePage::QuestionOnOk() const {
    // Before the page is built opened_ is still all zeros, and comparing with it would make
    // untouched colours look changed.
    if (!IsBuilt()) return {};
    // Color has no const form, hence the cast; ColorsOf only reads through it.
    return StyleContrastQuestion(ColorsOf(const_cast<SettingCopies&>(copies)), opened_, touched_);
}

// Expects the setting's name, such as ContrastQuestion::change, not its label; a name without a
// row moves nothing.
void CStylePage::FocusSetting(const CString& setting) {
    for (const PageBinding& binding : kBindings)
        if (setting == CString::FromUtf8(binding.setting))
            if (wxWindow* control = GetDlgItem(binding.control)) control->SetFocus();
}
