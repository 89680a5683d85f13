// The page editor of swhost: a small window that shows one page with the placeholder of a
// calendar on it, as the host's editor does while the designer works on the page. It is the
// parent the host hands to the calendar's property sheet.
#pragma once

#include <string>

class CSitewrightExtension;
class wxFrame;

// Opens the window, titled for the page, and draws the calendar's placeholder in it (redrawn
// on every paint, so it shows the settings of the moment). The window is the caller's to
// Destroy.
wxFrame* OpenPageEditor(CSitewrightExtension& calendar, const std::string& title);
