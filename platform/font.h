// Font descriptions and font objects, in the manner of the host's class library.
#pragma once

#include "platform/cstring.h"

inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;
inline constexpr int ANSI_CHARSET = 0;
inline constexpr int SYMBOL_CHARSET = 2;

// A font as a description. lfHeight < 0 is the character height in pixels,
// > 0 the cell height in pixels, 0 a default height.
struct LOGFONT {
    int lfHeight = 0;
    int lfWeight = FW_NORMAL;
    bool lfItalic = false;
    bool lfUnderline = false;
    int lfCharSet = ANSI_CHARSET;
    CString lfFaceName;
    friend bool operator==(const LOGFONT&, const LOGFONT&) = default;
};

// The system's default user-interface font (the host platform's DEFAULT_GUI_FONT).
LOGFONT GetDefaultGuiFont();

// The face that stands in for face here. The host platform's dialog faces ("MS Shell Dlg",
// "MS Sans Serif") are not installed; their metric twin, Liberation Sans, is. An empty face
// means the dialog face too. Other faces are their own.
CString SubstituteFaceName(const CString& face);

// A font created from a description; a device context draws with the one selected into it.
class CFont {
public:
    // Makes this font from *description; false (and no font) when description is null.
    bool CreateFontIndirect(const LOGFONT* description);
    // Forgets the font; false when there was none.
    bool DeleteObject();
    bool IsCreated() const { return created_; }
    // The description it was made from; false when there is no font.
    bool GetLogFont(LOGFONT* description) const;

private:
    LOGFONT description_;
    bool created_ = false;
};
