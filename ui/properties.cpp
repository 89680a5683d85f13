#include "ui/properties.h"

#include "controls/property_sheet.h"
#include "core/extension.h"
#include "core/sample_day.h"
#include "platform/message_box.h"
#include "platform/window.h"
#include "resources/dialog_list.h"
#include "ui/general_page.h"
#include "ui/known_names.h"
#include "ui/setting_copies.h"
#include "ui/style_page.h"

namespace {

using Confirm = CPropertySheet::Confirm;

// Takes the designer to where the host said the fault is: a setting's control on its page,
// or the Event editor of an event kept in the settings.
void ReturnTo(CPropertySheet& sheet, CPropertiesDlg& general, CStylePage& style,
              const CString& setting, int eventNumber, const CString& field) {
    if (eventNumber > 0) {
        if (!sheet.SetActivePage(0)) return;
        // Once the host's box has closed.
        general.CallAfter(
            [&general, eventNumber, field] { general.EditEventAt(eventNumber - 1, field); });
        return;
    }
    const struct {
        int index;
        CBoundPage& page;
        std::span<const PageBinding> bindings;
    } pages[] = {{0, general, GeneralPageBindings()}, {1, style, StylePageBindings()}};
    for (const auto& p : pages)
        for (const PageBinding& binding : p.bindings) {
            if (setting != CString::FromUtf8(binding.setting) || binding.control == 0) continue;
            if (!sheet.SetActivePage(p.index)) return;
            if (wxWindow* control = p.page.GetDlgItem(binding.control);
                control && control->IsShown())
                control->SetFocus();
            return;
        }
}

}  // namespace

void RunPropertySheet(CSitewrightExtension& calendar, CWnd* parent, SheetCheck check,
                      void* context) {
    CPropertySheet sheet(u"Dayloom",
                         parent ? static_cast<wxWindow*>(parent->GetSafeHwnd()) : nullptr, 0);
    sheet.headerFlags |= PSH_NOAPPLYNOW | PSH_HASHELP;
    // The sheet deletes its pages.
    auto* general = new CPropertiesDlg;
    auto* style = new CStylePage;
    general->pageFlags |= PSP_HASHELP;
    style->pageFlags |= PSP_HASHELP;
    sheet.AddPage(general);
    sheet.AddPage(style);

    const bool sampleDay = OpensOnSampleDay(calendar);
    const CString initialDate = calendar.initialDate;
    general->copies.CopyFrom(calendar);
    general->siteStructure = calendar.siteStructure.get();
    general->projectFolder = calendar.rootFolder;
    style->copies.CopyFrom(calendar);

    // The calendar as it was, for a check that does not keep what was confirmed.
    SettingCopies generalBefore(SettingsTable(), SettingPage::General);
    SettingCopies styleBefore(SettingsTable(), SettingPage::Style);
    generalBefore.CopyFrom(calendar);
    styleBefore.CopyFrom(calendar);
    // The pages' copies into the calendar.
    auto apply = [&] {
        general->copies.CopyTo(calendar);
        style->copies.CopyTo(calendar);
        // A calendar whose events are no longer its samples opens on today, unless a day was
        // typed.
        if (calendar.initialDate == initialDate) LeaveSampleDay(calendar, sampleDay);
    };
    bool kept = false;
    sheet.confirmOk = [&]() {
        // A name typed that the system does not know (a time zone) is refused, with the nearest.
        if (const RefusedName refused = RefuseUnknownName(general->copies, generalBefore,
                                                          kGeneralPageDialog, GeneralPageBindings());
            !refused.setting.empty()) {
            AfxMessageBox(refused.message, MB_ICONEXCLAMATION);
            ReturnTo(sheet, *general, *style, CString::FromUtf8(refused.setting), 0, {});
            return Confirm::Stay;
        }
        // Colours hard to read are asked about once, here, in the page's words.
        const ContrastQuestion contrast = style->QuestionOnOk();
        if (!contrast.text.IsEmpty() && style->askChange(contrast.text)) {
            if (sheet.SetActivePage(1)) style->FocusSetting(contrast.change);
            return Confirm::Stay;
        }
        if (!check) return Confirm::Close;
        apply();
        CStringArray asked;
        for (const CString& subject : contrast.subjects) asked.Add(subject);
        CString setting, field;
        int eventNumber = 0;
        const int verdict = check(context, &calendar, static_cast<wxWindow*>(&sheet), &asked,
                                  &setting, &eventNumber, &field);
        if (verdict == SHEET_KEEP) {
            kept = true;
            return Confirm::Close;
        }
        generalBefore.CopyTo(calendar);
        styleBefore.CopyTo(calendar);
        if (verdict == SHEET_CANCEL) return Confirm::Cancel;
        ReturnTo(sheet, *general, *style, setting, eventNumber, field);
        return Confirm::Stay;
    };
    if (sheet.DoModal() != IDOK) return;
    if (!kept) apply();
    calendar.StoreBreakpointData();
}
