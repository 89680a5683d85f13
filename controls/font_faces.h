// The font faces of the system through fontconfig, and the rule that picks the ones a font
// list offers. Plain: no window, so the listing can be tested with a private fontconfig
// configuration and no display.
#pragma once

#include <fontconfig/fontconfig.h>

#include <vector>

#include "platform/cstring.h"

struct FontFace {
    CString faceName;
    bool trueType = false;  // TrueType outlines (fontconfig's format "TrueType")
    bool symbol = false;    // a symbol font (its character map is the symbol one)
};

// One entry per face name, in the order fontconfig lists the fonts. A font's face names are
// its English family names (all its names when it has no English one): "DejaVu Sans
// Condensed" beside "DejaVu Sans". Where fonts share a name, the name is a TrueType face when
// any of them is and a symbol face only when all are. config null: the current configuration.
std::vector<FontFace> EnumerateFontFaces(FcConfig* config = nullptr);

// The family fontconfig draws family with: family itself when it is installed, else its
// substitute ("Liberation Sans" for "Arial" where only the metric twin is installed).
// Empty when fontconfig finds nothing. config null: the current configuration.
CString DrawnFamily(const CString& family, FcConfig* config = nullptr);

// Whether a font list offers the face: never a vertical face (its name begins with "@"); and
// unless includeAllFonts, only TrueType faces that are not symbol fonts.
bool ListsFontFace(const FontFace& face, bool includeAllFonts);
