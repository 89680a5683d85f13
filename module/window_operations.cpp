#include "module/window_operations.h"

#include "output/placeholder.h"
#include "ui/controls_demo.h"
#include "ui/properties.h"

void DrawCalendar(const CSitewrightExtension& calendar, CDC* dc, const CRect& rect) {
    DrawPlaceholder(calendar, dc, rect);
}

void EditCalendar(CSitewrightExtension& calendar, CWnd* parent, SheetCheck check, void* context) {
    RunPropertySheet(calendar, parent, check, context);
}

int ShowControlsWindow(void* parent, int closeAfterMs) {
    return RunControlsDemo(static_cast<wxWindow*>(parent), closeAfterMs);
}
