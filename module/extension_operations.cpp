// The calendar object as the module completes it: its construction and virtual table, and the
// operations whose work lies in the layers above core, each handed to the layer that does it.
#include "core/extension.h"
#include "module/window_operations.h"
#include "output/header_script.h"
#include "output/placeholder.h"
#include "output/published_files.h"
#include "output/stylesheet.h"
#include "site/xml_document.h"

// Starts each calendar with an empty CXmlDocument and then its defaults, and forwards the other
// calls in a line apiece. The document is there from construction on, so SetSiteStructure can load
// into it without a null test. Forwards that pass the object itself let the layer below work from
// the settings it holds at the time of the call.
CSitewrightExtension::CSitewrightExtension() : siteStructure(std::make_unique<CXmlDocument>()) {
    SetDefaults();
}

// Destroying siteStructure needs CXmlDocument as a complete type, which site/xml_document.h gives
// here.
CSitewrightExtension::~CSitewrightExtension() = default;

void CSitewrightExtension::Draw(CDC* dc, const CRect& rect) { DrawCalendar(*this, dc, rect); }
void CSitewrightExtension::GetMinimumSize(int& width, int& height) {
    PlaceholderMinimumSize(width, height);
}
void CSitewrightExtension::Move(const CRect&) {}

void CSitewrightExtension::Properties(CWnd* parent) {
    EditCalendar(*this, parent, nullptr, nullptr);
}

CString CSitewrightExtension::GetHtml(const char16_t*) { return CalendarMarkup(); }
CString CSitewrightExtension::GetHeaderHtml() { return HeaderScript(*this); }
CString CSitewrightExtension::GetCSS() { return Stylesheet(*this); }
// The four numbers are dropped and the calendar is not passed on, so neither can alter the rules
// returned.
CString CSitewrightExtension::GetBreakPointCSS(int, int, int, int) {
    return BreakpointStylesheet();
}

int CSitewrightExtension::CopyFiles(const char16_t* siteFolder, const char16_t*) {
    return CopyCalendarFiles(*this, siteFolder);
}
CString CSitewrightExtension::PrepareImagesFolder(const char16_t* siteFolder,
                                                  const char16_t* fileName) {
    return PrepareSubFolder(*this, siteFolder, fileName);
}
void CSitewrightExtension::IncludeFonts(CStringArray& fonts) { IncludeCalendarFont(*this, fonts); }

void CSitewrightExtension::SetSiteStructure(const char16_t* text) { siteStructure->Load(text); }
