// The page editor of swhost: a small window that shows one page with the placeholder of a
// calendar on it, as the host's editor does while the designer works on the page. It is the
// parent the host hands to the calendar's property sheet.
#pragma once

#include <string>

#include "platform/window.h"

class CalendarObject;
class wxFrame;

class PageEditor {
public:
    // Opens the window, titled for the page, and draws the calendar's placeholder in it
    // (redrawn on every paint, so it shows the settings of the moment). Needs a GUI
    // application (GuiSession).
    PageEditor(CalendarObject& calendar, const std::string& title);
    // Closes the window.
    ~PageEditor();
    PageEditor(const PageEditor&) = delete;
    PageEditor& operator=(const PageEditor&) = delete;

    // The window as the host hands it to the library.
    CWnd& window() { return window_; }

private:
    wxFrame* frame_;
    CWnd window_;
};
