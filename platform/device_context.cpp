/*
 * Draws one-line text and one-pixel frames into an image through a wxGraphicsContext. The selected
 * font, colours and background mode are only remembered when set; the drawing and measuring calls
 * hand them to the context when they need them. DrawText measures first, shortens the line if
 * asked, places it, then clips and draws.
 */
#include "platform/device_context.h"

#include <wx/brush.h>
#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>

namespace {

// Red is in the lowest byte: 0x00FF8000 becomes red 0, green 128, blue 255.
wxColour ToColour(COLORREF color) {
    return wxColour(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

wxString FaceName(const CString& face) {
    return wxString::FromUTF8(SubstituteFaceName(face).ToUtf8());
}

wxFont ToWxFont(const LOGFONT& description) {
    // Pixels at 96 per inch; a cell height holds some leading the character height lacks.
    int pixels = description.lfHeight < 0 ? -description.lfHeight : description.lfHeight * 4 / 5;
    // A point is 0.75 pixel-heights at 96 per inch: lfHeight -16 gives 12 points, and so does 20,
    // by way of 16 pixels. Height 0 means 8 points.
    int points = pixels == 0 ? 8 : std::max(1, static_cast<int>(std::lround(pixels * 0.75)));
    // The int-size constructor: the others consult the desktop's settings and need a display.
    return wxFont(points, wxFONTFAMILY_SWISS,
                  description.lfItalic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL,
                  description.lfWeight >= FW_BOLD ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL,
                  description.lfUnderline, FaceName(description.lfFaceName));
}

wxString ToWxString(const CString& text) { return wxString::FromUTF8(text.ToUtf8()); }

}  // namespace

CDC::CDC(wxImage& image) : context_(wxGraphicsContext::Create(image)) {
    LOGFONT gui = GetDefaultGuiFont();
    stockFont_.CreateFontIndirect(&gui);
    // Crisp pixels as the host draws them: exact frame and text colours.
    context_->SetAntialiasMode(wxANTIALIAS_NONE);
    // Without a pen, DrawRectangle only fills, which keeps the strips of FrameRect exactly one
    // pixel thick.
    context_->SetPen(*wxTRANSPARENT_PEN);
}

CDC::~CDC() { delete context_; }

void CDC::FrameRect(const CRect& rect, COLORREF color) {
    if (rect.Width() <= 0 || rect.Height() <= 0) return;
    context_->SetBrush(wxBrush(ToColour(color)));
    context_->DrawRectangle(rect.left, rect.top, rect.Width(), 1);
    context_->DrawRectangle(rect.left, rect.bottom - 1, rect.Width(), 1);
    context_->DrawRectangle(rect.left, rect.top, 1, rect.Height());
    context_->DrawRectangle(rect.right - 1, rect.top, 1, rect.Height());
}

// Only the pointer is kept, and ApplyFont reads through it at each use, so the font must stay
// alive while selected.
CFont* CDC::SelectObject(CFont* font) {
    if (!font || !font->IsCreated()) return nullptr;
    CFont* previous = font_;
    font_ = font;
    return previous;
}

COLORREF CDC::SetTextColor(COLORREF color) {
    COLORREF previous = textColor_;
    textColor_ = color;
    return previous;
}

COLORREF CDC::SetBkColor(COLORREF color) {
    COLORREF previous = bkColor_;
    bkColor_ = color;
    return previous;
}

int CDC::SetBkMode(int mode) {
    int previous = bkMode_;
    if (mode == TRANSPARENT || mode == OPAQUE) bkMode_ = mode;
    return previous;
}

// The context takes the text colour together with the font, so a new textColor_ reaches it only
// through this call.
void CDC::ApplyFont() const {
    LOGFONT description;
    font_->GetLogFont(&description);
    context_->SetFont(ToWxFont(description), ToColour(textColor_));
}

void CDC::GetTextExtent(const CString& text, int& width, int& height) const {
    ApplyFont();
    double w = 0, h = 0;
    context_->GetTextExtent(ToWxString(text), &w, &h);
    // Rounded up, so that the box is never smaller than the text.
    width = static_cast<int>(std::ceil(w));
    height = static_cast<int>(std::ceil(h));
}

int CDC::DrawText(const CString& text, const CRect& rect, unsigned format) {
    int width = 0, height = 0;
    GetTextExtent(text, width, height);
    CString line = text;
    if ((format & DT_END_ELLIPSIS) && !text.IsEmpty() && width > rect.Width()) {
        // The longest start of the text that fits with "..." after it.
        int fits = 0, tooLong = text.GetLength();
        // Bisects between a length taken to fit and one known to be too long. For 10 units it
        // tries 5, then 7 if that fits or 2 if not. Length 0 is never measured, so at least the
        // dots remain.
        while (tooLong - fits > 1) {
            int middle = (fits + tooLong) / 2;
            int w = 0, h = 0;
            GetTextExtent(text.Left(middle) + u"...", w, h);
            (w <= rect.Width() ? fits : tooLong) = middle;
        }
        line = text.Left(fits) + u"...";
        // The placement below needs the size of the shortened line.
        GetTextExtent(line, width, height);
    }

    int x = rect.left;
    if (format & DT_CENTER)
        x = rect.left + (rect.Width() - width) / 2;
    else if (format & DT_RIGHT)
        x = rect.right - width;
    int y = rect.top;
    if (format & DT_VCENTER)
        y = rect.top + (rect.Height() - height) / 2;
    else if (format & DT_BOTTOM)
        y = rect.bottom - height;

    bool clip = !(format & DT_NOCLIP);
    // Nothing could show in an empty rect, but the caller still gets the line height.
    if (clip && (rect.Width() <= 0 || rect.Height() <= 0)) return height;
    // The clip lasts until PopState, so it does not cut off later drawing.
    context_->PushState();
    if (clip) context_->Clip(rect.left, rect.top, rect.Width(), rect.Height());
    ApplyFont();
    if (bkMode_ == OPAQUE)
        context_->DrawText(ToWxString(line), x, y,
                           context_->CreateBrush(wxBrush(ToColour(bkColor_))));
    else
        context_->DrawText(ToWxString(line), x, y);
    context_->PopState();
    return height;
}
