/*
 * Passes each window operation on to the drawing and dialog code and keeps no state between calls.
 */
#include "module/window_operations.h"

#include "output/placeholder.h"
#include "ui/controls_demo.h"
#include "ui/properties.h"
#include "ui/setting_words.h"

void DrawCalendar(const CSitewrightExtension& calendar, CDC* dc, const CRect& rect) {
    DrawPlaceholder(calendar, dc, rect);
}

void EditCalendar(CSitewrightExtension& calendar, CWnd* parent, SheetCheck check, void* context) {
    RunPropertySheet(calendar, parent, check, context);
}

// parent must have been a wxWindow* when it became a void*, since the cast back cannot adjust the
// pointer.
int ShowControlsWindow(void* parent, int closeAfterMs) {
    return RunControlsDemo(static_cast<wxWindow*>(parent), closeAfterMs);
}

// On 0, for a null or unknown setting, page and label stay as they were.
int DescribeSettingWords(const char* setting, CString* page, CString* label) {
    if (!setting) return 0;
    const SettingWords words = SettingWordsOf(CString::FromUtf8(setting));
    if (words.label.IsEmpty()) return 0;
    if (page) *page = words.page;
    if (label) *label = words.label;
    return 1;
}
