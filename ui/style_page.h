// CStylePage: the Style page of the calendar's property sheet: the font family and two font
// sizes, ten colours, full width, natural height and rounded toolbar buttons.
//
// Like the General page it works on copies the table gives it (three reserved colours among
// them, which no control shows and which so come back unchanged). The font family and the
// two sizes follow the user's choice at once and are never read back from their boxes: a
// family that is not installed, or a size that is not offered, stays as stored until the user
// chooses another. fontSize is the size of the breakpoint current when the sheet opened.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "ui/bound_page.h"
#include "ui/style_contrast.h"

class CStylePage : public CBoundPage {
public:
    CStylePage();

    // What OK asks of the colours the designer chose on the page (ui/style_contrast.h);
    // nothing when the page was never shown.
    ContrastQuestion QuestionOnOk() const;
    // Asks the question; true: change the colours (the sheet stays), false: keep them. A box
    // with those two buttons unless a test sets it.
    std::function<bool(const CString& question)> askChange;
    // Moves the focus to the colour button of the setting.
    void FocusSetting(const CString& setting);

protected:
    bool OnInitDialog() override;

private:
    ContrastColors opened_{};
    std::vector<CString> touched_;  // the colours chosen, the last one last
};

// The page's settings and their controls.
std::span<const PageBinding> StylePageBindings();
