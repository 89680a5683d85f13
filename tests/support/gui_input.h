// Synthetic input for the window tests: real pointer and key events through the X server, so
// the toolkit sees what a user's hand would do.
#pragma once

#include <string>

class wxWindow;

// Moves the pointer to the middle of window (or offset from its top-left corner when given)
// and clicks the left button; then lets the click take effect.
void ClickOn(wxWindow* window);
void ClickAt(wxWindow* window, int x, int y);
void DoubleClickAt(wxWindow* window, int x, int y);

// Gives window the focus, selects what it holds and types text over it (ASCII).
void TypeInto(wxWindow* window, const std::string& text);

// Presses and releases a key (a WXK_ code or a character) with the given wxMOD_ flags.
void PressKey(int key, int modifiers = 0);

// Moves the pointer off every window, so a screenshot shows nothing hovered.
void MovePointerAway();
