// CColorPicker: a button that shows a colour as a swatch beside a drop-down arrow and edits
// it with a colour popup (controls/color_popup.h) opened just below itself.
//
// In a dialog built from a template, make the template's push button a picker with
//   SetControlFactory(147, MakeControl<CColorPicker>);
// and exchange its colour with DDX_PickerColor in DoDataExchange. The picker sizes itself:
// the template's height does not matter, its width is kept (unless too narrow).
//
// Messages to the parent (controls/color_messages.h), with the picker's template id as
// control id: OPENED with the colour when the popup opens, PREVIEW as the popup's highlight
// moves (the picker's own colour does not change meanwhile), then CLOSED followed by ACCEPTED
// (the picker takes the colour) or CANCELLED (it keeps the colour it had). The button's click
// itself reaches no one but the picker.
#pragma once

#include <wx/control.h>

#include "controls/color_messages.h"
#include "controls/data_exchange.h"
#include "controls/theme_library.h"
#include "platform/color.h"
#include "platform/cstring.h"
#include "platform/rect.h"

class CColorPicker : public wxControl {
public:
    // As the dialog builder creates it; the size given is resized at once.
    CColorPicker(wxWindow* parent, wxWindowID id, const wxPoint& position,
                 const wxSize& size = wxDefaultSize, long style = 0,
                 const ThemeEntryPoints& themeEntryPoints = NativeThemeEntryPoints());

    // The default box's text ("default" in the Event editor); empty or null: no default box.
    void SetDefaultBoxText(const char16_t* text);
    const CString& GetDefaultBoxText() const { return defaultBoxText_; }

    // The colour shown and exchanged; COLOR_DEFAULT shows the button-face colour.
    COLORREF GetColor() const { return pickedColor_; }
    // Sets the colour and repaints at once.
    void SetColor(COLORREF color);

    bool IsPopupOpen() const { return popupOpen_; }
    const CRect& GetArrowRect() const { return arrowRect_; }
    // True when the last paint drew the themed arrow, false for the classic one.
    bool DrewThemedArrow() const { return drewThemedArrow_; }

    // Opens the popup, as a click does.
    void OpenPopup();

private:
    void SizeToMetrics();
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnPopupMessage(CColorMessageEvent& message);
    void SendToParent(int message, COLORREF color);
    void DrawArrow(wxDC& dc, bool selected);
    bool AcceptsFocus() const override { return true; }
    wxSize DoGetBestSize() const override;

    CThemeLibrary themes_;
    bool popupOpen_ = false;
    COLORREF pickedColor_;
    CRect arrowRect_;
    CString defaultBoxText_;
    CString moreColorsText_ = u"More Colors...";
    bool pressed_ = false;  // the mouse or Space holds the button down
    bool drewThemedArrow_ = false;
};

// Dialog data exchange of a picker's colour: saving gives the last accepted colour; loading
// sets it and repaints. A control of another class is left alone.
void DDX_PickerColor(CDataExchange* dx, int templateId, COLORREF& value);
