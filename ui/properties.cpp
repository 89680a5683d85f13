#include "ui/properties.h"

#include "controls/property_sheet.h"
#include "core/extension.h"
#include "core/sample_day.h"
#include "platform/window.h"
#include "ui/general_page.h"
#include "ui/style_page.h"

void RunPropertySheet(CSitewrightExtension& calendar, CWnd* parent) {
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
    if (sheet.DoModal() != IDOK) return;
    general->copies.CopyTo(calendar);
    style->copies.CopyTo(calendar);
    // A calendar whose events are no longer its samples opens on today, unless a day was typed.
    if (calendar.initialDate == initialDate) LeaveSampleDay(calendar, sampleDay);
    calendar.StoreBreakpointData();
}
