// The drop-down list of a choice box opened and closed from code, and told when the user
// opens it: what a box needs that fills its list only when it is looked at.
#pragma once

#include <functional>

class wxChoice;

// Calls opened each time the user opens the box's list (a click, Alt+Down).
void WhenListOpens(wxChoice* box, std::function<void()> opened);
void OpenList(wxChoice* box);
void CloseList(wxChoice* box);
