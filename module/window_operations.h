// What the calendar does with windows: its placeholder drawn into the page editor, its
// property sheet, the window of the dialogs' controls. They need wxWidgets and GTK, which
// the rest of the library does not: Dayloom.swx64 loads them from its window part
// (module/window_part.h) the first time one is asked for, and the tests' archive links them.
#pragma once

#include "core/exports.h"
#include "platform/cstring.h"
#include "platform/rect.h"

class CDC;
class CSitewrightExtension;
class CWnd;

void DrawCalendar(const CSitewrightExtension& calendar, CDC* dc, const CRect& rect);
// check may be null (Properties passes none).
void EditCalendar(CSitewrightExtension& calendar, CWnd* parent, SheetCheck check, void* context);
// The result of the controls window; -1 when it cannot be shown.
int ShowControlsWindow(void* parent, int closeAfterMs);
// The export DescribeSettingPlace (core/exports.h).
int DescribeSettingWords(const char* setting, CString* page, CString* label);
