#include "output/placeholder.h"

#include "core/exports.h"
#include "core/extension.h"
#include "platform/device_context.h"

void DrawPlaceholder(const CSitewrightExtension& calendar, CDC* dc, const CRect& rect) {
    if (!dc) return;
    CRect area = rect;
    dc->FrameRect(area, calendar.borderColor);

    LOGFONT description = GetDefaultGuiFont();
    CFont font;
    font.CreateFontIndirect(&description);
    CFont* previousFont = dc->SelectObject(&font);
    COLORREF previousColor = dc->SetTextColor(calendar.textColor);
    int previousMode = dc->SetBkMode(TRANSPARENT);

    dc->DrawText(kDisplayName, area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);

    dc->SetBkMode(previousMode);
    dc->SetTextColor(previousColor);
    // The font leaves the context before it is deleted, since GDI does not delete a font that is
    // still selected.
    if (previousFont) dc->SelectObject(previousFont);
    font.DeleteObject();
}
