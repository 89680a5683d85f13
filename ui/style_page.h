// CStylePage: the Style page of the calendar's property sheet: the font family and two font
// sizes, ten colours, full width, natural height and rounded toolbar buttons.
//
// Like the General page it works on copies the table gives it (three reserved colours among
// them, which no control shows and which so come back unchanged). The font family and the
// two sizes follow the user's choice at once and are never read back from their boxes: a
// family that is not installed, or a size that is not offered, stays as stored until the user
// chooses another. fontSize is the size of the breakpoint current when the sheet opened.
#pragma once

#include "core/settings_table.h"
#include "ui/help_page.h"
#include "ui/setting_copies.h"

class wxChoice;

class CStylePage : public CHelpPage {
public:
    CStylePage();

    SettingCopies copies;
    CString& fontFamily;
    int& fontSize;
    int& titleFontSize;
    unsigned& backgroundColor;
    unsigned& borderColor;
    unsigned& textColor;
    unsigned& titleColor;
    unsigned& eventBackgroundColor;
    unsigned& eventTextColor;
    unsigned& todayBackgroundColor;
    unsigned& buttonBackgroundColor;
    unsigned& buttonHoverColor;
    unsigned& buttonTextColor;
    int& fullWidth;
    int& naturalHeight;
    int& roundedButtons;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Leaving the page, or OK while it is shown, with colours hard to read for anyone asks
    // whether to go back (the page stays) or keep them.
    bool OnKillActive() override;

private:
    wxChoice* Box(int templateId) const;
    void OnFontFamilyChosen();
    void OnFontSizeChosen(int templateId, int& size);
};

// The entry of a font list to show for family: the first that begins with it, letter case
// aside; else the first that begins with "Arial", looking from the second entry on and
// wrapping to the first; -1 when neither is there.
int FontEntryFor(const wxChoice& box, const CString& family);
