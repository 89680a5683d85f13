/*
 * Drives the calendar's property sheet the way a user does, with clicks and keys. RunSheet opens
 * the sheet under a ModalDriver, which hands each modal dialog to the caller's steps; those steps
 * reach pages and controls through the lookups here and end the dialog with a button. The input
 * helpers pump events between actions, because a window answers only once its events are handled.
 */
#include "tests/support/calendar_sheet.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/notebook.h>

#include "controls/color_picker.h"
#include "controls/color_popup.h"
#include "controls/dialog_builder.h"
#include "controls/property_sheet.h"
#include "core/extension.h"
#include "ui/general_page.h"
#include "ui/properties.h"
#include "ui/style_page.h"
#include "tests/support/gui_app.h"
#include "tests/support/gui_input.h"

std::unique_ptr<CSitewrightExtension> NewCalendar() {
    auto calendar = std::make_unique<CSitewrightExtension>();
    calendar->SetSiteStructure(kSampleOutline);
    return calendar;
}

CPropertySheet* SheetOf(wxDialog* dialog) { return dynamic_cast<CPropertySheet*>(dialog); }

// Null passes through, so the result of SheetOf can be given straight to this for a dialog that
// may not be the sheet.
CPropertiesDlg* GeneralPageOf(CPropertySheet* sheet) {
    return sheet ? dynamic_cast<CPropertiesDlg*>(sheet->GetPage(0)) : nullptr;
}

CStylePage* StylePageOf(CPropertySheet* sheet) {
    return sheet ? dynamic_cast<CStylePage*>(sheet->GetPage(1)) : nullptr;
}

wxWindow* FindControl(const wxWindow* parent, int templateId) {
    wxWindow* control = GetDlgItem(parent, templateId);
    if (!control) ADD_FAILURE() << "no control " << templateId;
    return control;
}

int RunSheet(CSitewrightExtension& calendar,
             const std::function<void(CPropertySheet&)>& sheetSteps,
             const std::function<void(wxDialog*)>& otherSteps) {
    ModalDriver driver([&](wxDialog* dialog) {
        if (CPropertySheet* sheet = SheetOf(dialog)) {
            sheetSteps(*sheet);
        } else if (otherSteps) {
            otherSteps(dialog);
        } else {
            ADD_FAILURE() << "an unexpected dialog: '" << dialog->GetTitle() << "'";
            EndDialog(dialog, wxID_CANCEL);
        }
    });
    // The driver has to exist before this call: the sheet's modal loop runs inside it, and the
    // steps are called from that loop.
    RunPropertySheet(calendar, nullptr);
    return driver.entered();
}

void PressOk(wxWindow* dialog) { ClickOn(dialog->FindWindow(wxID_OK)); }
void PressCancel(wxWindow* dialog) { ClickOn(dialog->FindWindow(wxID_CANCEL)); }

void ChooseByKeys(wxChoice* box, int index) {
    box->SetFocus();
    Pump();
    const int last = static_cast<int>(box->GetCount()) - 1;
    // Of five entries, index 4 takes the single End, while index 2 takes Home, Down, Down. A list
    // with one entry goes by Home.
    if (index == last && index > 0) return PressKey(WXK_END);
    PressKey(WXK_HOME);
    for (int i = 0; i < index; ++i) PressKey(WXK_DOWN);
}

void PickInPopup(CColorPicker* picker, int place) {
    // Looked up afresh at each use, since the popup goes away after the choice and a kept pointer
    // would then dangle.
    auto popupOf = [picker]() -> CColorPopup* {
        for (wxWindow* child : picker->GetChildren())
            if (auto* popup = dynamic_cast<CColorPopup*>(child)) return popup;
        return nullptr;
    };
    ClickAt(picker, 10, picker->GetClientSize().y / 2);
    ASSERT_TRUE(PumpUntil([&] { return popupOf() && popupOf()->IsShown(); }));
    Pump();
    CColorPopup* popup = popupOf();
    const CRect r = popup->grid().PlaceRect(place);
    ASSERT_FALSE(r.IsRectEmpty()) << "no place " << place << " in the popup";
    ClickAt(popup->canvas(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    ASSERT_TRUE(PumpUntil([&] { return !popupOf(); }));
}

void ClickTab(CPropertySheet& sheet, int index) {
    wxNotebook* tabs = sheet.GetTabControl();
    // The toolkit tells where a tab is only by asking about points.
    for (int y = 4; y < 60; y += 4)
        for (int x = 4; x < tabs->GetSize().x; x += 4)
            if (tabs->HitTest(wxPoint(x, y)) == index) {
                // The first point that hits is near the tab's upper left edge, so the click goes a
                // little further in.
                ClickAt(tabs, x + 8, y + 4);
                return;
            }
    ADD_FAILURE() << "no tab " << index;
}
