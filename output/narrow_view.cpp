/*
 * Checks a calendar's narrow-window settings, width first, then view name.
 */
#include "output/narrow_view.h"

#include "core/extension.h"
#include "core/setting_choices.h"

bool HasNarrowView(const CSitewrightExtension& calendar) {
    if (calendar.narrowWidth <= 0) return false;
    // A name not in ViewNames() turns the narrow view off, even with a width set.
    for (const char* view : ViewNames())
        if (calendar.narrowView == CString::FromUtf8(view)) return true;
    return false;
}
