/*
 * Fills a drop-down list with the font faces that pass ListsFontFace and hangs a FontItem on each
 * entry it adds. GetItemFont reads that item back, and FamilyAt builds on it, falling back to the
 * entry's text. AddMissingFamily uses the same scheme for a family the system lacks.
 */
#include "controls/font_combobox.h"

#include "controls/font_faces.h"

namespace {

// The item's font, owned by the list and freed with it.
struct FontItem : wxClientData {
    explicit FontItem(const LOGFONT& description) : font(description) {}
    LOGFONT font;
};

}  // namespace

CFontCombobox::CFontCombobox(wxWindow* parent, wxWindowID id, const wxPoint& position,
                             const wxSize& size, long style, bool includeAllFonts)
    : wxChoice(parent, id, position, size, 0, nullptr, style), includeAllFonts_(includeAllFonts) {
    for (const FontFace& face : EnumerateFontFaces()) {
        if (!ListsFontFace(face, includeAllFonts_)) continue;
        LOGFONT font;
        font.lfFaceName = face.faceName;
        font.lfCharSet = face.symbol ? SYMBOL_CHARSET : ANSI_CHARSET;
        Append(wxString::FromUTF8(face.faceName.ToUtf8()), new FontItem(font));
    }
}

int CFontCombobox::AddMissingFamily(const CString& family) {
    const CString drawn = DrawnFamily(family);
    CString text = family;
    // The comparison ignores case, so "arial" drawn as "Arial" gets no suffix.
    if (!drawn.IsEmpty() && drawn.CompareNoCase(family) != 0) text += u" (drawn as " + drawn + u")";
    LOGFONT font;
    font.lfFaceName = family;
    font.lfCharSet = ANSI_CHARSET;
    return Append(wxString::FromUTF8(text.ToUtf8()), new FontItem(font));
}

CString CFontCombobox::FamilyAt(int index) const {
    if (index < 0 || index >= static_cast<int>(GetCount())) return CString();
    // The face name comes first because an entry made by AddMissingFamily shows more than the
    // family in its text.
    if (const LOGFONT* font = GetItemFont(static_cast<unsigned>(index))) return font->lfFaceName;
    return CString::FromUtf8(GetString(static_cast<unsigned>(index)).utf8_string());
}

const LOGFONT* CFontCombobox::GetItemFont(unsigned index) const {
    // GetClientObject asserts on a list without client objects, hence the second test. The cast
    // below relies on each client object being a FontItem.
    if (index >= GetCount() || !HasClientObjectData()) return nullptr;
    auto* item = static_cast<FontItem*>(GetClientObject(index));
    return item ? &item->font : nullptr;
}
