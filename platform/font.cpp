/*
 * Keeps fonts as plain descriptions and swaps the host's dialog faces for Liberation Sans. A CFont
 * owns a copy of its description, so the caller's may change or go afterwards.
 */
#include "platform/font.h"

LOGFONT GetDefaultGuiFont() {
    LOGFONT font;
    // 8 * 96 / 72 = 10.67, rounded to 11; the minus sign marks a character height, not a cell
    // height.
    font.lfHeight = -11;  // 8 points at 96 pixels per inch
    font.lfFaceName = u"MS Shell Dlg";
    return font;
}

CString SubstituteFaceName(const CString& face) {
    if (face.IsEmpty() || face.CompareNoCase(u"MS Shell Dlg") == 0 ||
        face.CompareNoCase(u"MS Shell Dlg 2") == 0 || face.CompareNoCase(u"MS Sans Serif") == 0)
        return u"Liberation Sans";
    return face;
}

bool CFont::CreateFontIndirect(const LOGFONT* description) {
    if (!description) return false;
    description_ = *description;
    created_ = true;
    return true;
}

bool CFont::DeleteObject() {
    bool had = created_;
    description_ = LOGFONT();
    created_ = false;
    return had;
}

bool CFont::GetLogFont(LOGFONT* description) const {
    if (!created_ || !description) return false;
    *description = description_;
    return true;
}
