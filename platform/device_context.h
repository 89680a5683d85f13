// CDC: a device context that draws into an image, in the manner of the host's class library.
//
// Drawing needs wxWidgets to be initialised (an application or a wxInitializer)
// but no display. Colours are 0x00BBGGRR; the top byte is ignored.
#pragma once

#include "platform/color.h"
#include "platform/cstring.h"
#include "platform/font.h"
#include "platform/rect.h"

class wxGraphicsContext;
class wxImage;

// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// DrawText formats. Text is always drawn as one line.
inline constexpr unsigned DT_LEFT = 0x0000;
inline constexpr unsigned DT_TOP = 0x0000;
inline constexpr unsigned DT_CENTER = 0x0001;
inline constexpr unsigned DT_RIGHT = 0x0002;
inline constexpr unsigned DT_VCENTER = 0x0004;
inline constexpr unsigned DT_BOTTOM = 0x0008;
inline constexpr unsigned DT_SINGLELINE = 0x0020;
inline constexpr unsigned DT_NOCLIP = 0x0100;
inline constexpr unsigned DT_END_ELLIPSIS = 0x8000;

class CDC {
public:
    // Draws into image, which must outlive the CDC. What is drawn reaches the
    // image when the CDC is destroyed. Starts with the default user-interface
    // font, black text on an opaque white background.
    explicit CDC(wxImage& image);
    ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // A one-pixel outline on the outermost pixels of rect (the last column is
    // right - 1, the last row bottom - 1); the inside is left alone. Nothing for an empty rect.
    void FrameRect(const CRect& rect, COLORREF color);

    // Selects font for text and returns the one selected before, to be selected
    // back before that font is deleted. A null or uncreated font changes nothing
    // and gives null.
    CFont* SelectObject(CFont* font);
    CFont* GetCurrentFont() const { return font_; }

    // Each returns the previous setting.
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return textColor_; }
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return bkColor_; }
    int SetBkMode(int mode);  // TRANSPARENT or OPAQUE; anything else is ignored
    int GetBkMode() const { return bkMode_; }

    // Draws text as one line placed in rect by format, clipped to rect unless
    // DT_NOCLIP; with DT_END_ELLIPSIS, text wider than rect ends in "..." so that
    // it fits. An opaque background fills the text's box first. Returns the line height.
    int DrawText(const CString& text, const CRect& rect, unsigned format);

    // Width and height in pixels of text in the selected font.
    void GetTextExtent(const CString& text, int& width, int& height) const;

private:
    wxGraphicsContext* context_;
    CFont stockFont_;
    CFont* font_ = &stockFont_;
    COLORREF textColor_ = 0x000000;
    COLORREF bkColor_ = 0xFFFFFF;
    int bkMode_ = OPAQUE;

    void ApplyFont() const;
};
