// CStylePage: the Style page of the calendar's property sheet: the font family and two font
// sizes, ten colours, full width, natural height and rounded toolbar buttons.
//
// Like the General page it works on copies the table gives it (three reserved colours among
// them, which no control shows and which so come back unchanged). The font family and the
// two sizes follow the user's choice at once and are never read back from their boxes: a
// family that is not installed, or a size that is not offered, stays as stored until the user
// chooses another. fontSize is the size of the breakpoint current when the sheet opened.
#pragma once

#include <span>

#include "ui/bound_page.h"

class CStylePage : public CBoundPage {
public:
    CStylePage();

protected:
    // Leaving the page, or OK while it is shown, with colours hard to read for anyone asks
    // whether to go back (the page stays) or keep them.
    bool OnKillActive() override;
};

// The page's settings and their controls.
std::span<const PageBinding> StylePageBindings();
