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

class CFontCombobox;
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

private:
    wxChoice* Box(int templateId) const;
    void OnFontFamilyChosen();
    void OnFontSizeChosen(int templateId, int& size);
};

// The entry of a font list to show for family: the first that begins with it, letter case
// aside (an empty family: the first entry); else, for a family that is not installed, an
// entry added for it (CFontCombobox::AddMissingFamily), so that what is stored is shown,
// kept on OK and can be chosen again.
int FontEntryFor(CFontCombobox& box, const CString& family);
