// The library's window part: a shared object of its own beside the library (Dayloom.gui.so
// beside Dayloom.swx64) that holds everything that draws or opens windows, with wxWidgets and
// GTK, so that a host that only publishes never loads them. The library opens it the first
// time a window operation is asked for and finds its one export.
#pragma once

#include "module/window_operations.h"
#include "platform/cstring.h"

struct WindowPart {
    decltype(&DrawCalendar) draw;
    decltype(&EditCalendar) edit;
    decltype(&ShowControlsWindow) showControls;
    decltype(&DescribeSettingWords) describeSetting;
};

// The export: the part's operations, after it takes libraryPath as the library's own path
// (its help document lies beside the library, not beside the part).
using WindowPartEntry = const WindowPart* (*)(const char16_t* libraryPath);
inline constexpr const char* kWindowPartEntry = "DayloomWindowPart";

// The part's file for the library at libraryPath: the library's file name up to its last "."
// followed by ".gui.so", in the same folder.
CString WindowPartPath(const CString& libraryPath);
