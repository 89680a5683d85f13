/*
 * Ties the style settings to their controls in one table, which the constructor hands to
 * CBoundPage along with the dialog and the page kind. On leaving, the page takes the colours from
 * its copies and lets StyleContrastQuestion decide whether there is anything to ask.
 */
#include "ui/style_page.h"

#include "platform/message_box.h"
#include "resources/dialog_list.h"
#include "ui/style_contrast.h"

namespace {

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

CStylePage::CStylePage() : CBoundPage(IDD_STYLE_PAGE, SettingPage::Style, kBindings) {}

bool CStylePage::OnKillActive() {
    // A refusal by the base page ends it here, before any question is shown.
    if (!CBoundPage::OnKillActive()) return false;
    // The colours are matched to ContrastColors by position and are all unsigned, so two swapped
    // entries would still compile and check the wrong pairs.
    const CString question = StyleContrastQuestion(
        {copies.Color("textColor"), copies.Color("backgroundColor"), copies.Color("titleColor"),
         copies.Color("buttonTextColor"), copies.Color("buttonBackgroundColor"),
         copies.Color("buttonHoverColor"), copies.Color("eventTextColor"),
         copies.Color("eventBackgroundColor")});
    // An empty question skips the message box. Only Yes gives false and holds the page.
    return question.IsEmpty() || AfxMessageBox(question, MB_YESNO | MB_ICONEXCLAMATION) != IDYES;
}
