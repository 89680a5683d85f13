/*
 * Asks fontconfig which fonts exist and which one it would use for a given family.
 * EnumerateFontFaces folds the fonts into one entry per name, with FamilyNames choosing the names,
 * and ListsFontFace then filters single entries. DrawnFamily stands apart: it runs a full match
 * instead of a listing.
 */
#include "controls/font_faces.h"

#include <map>
#include <string>

namespace {

// The family names a font is listed under.
std::vector<std::string> FamilyNames(FcPattern* font) {
    std::vector<std::string> all, english;
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        std::string name(reinterpret_cast<const char*>(family));
        all.push_back(name);
        FcChar8* language = nullptr;
        // Family i and language i belong together. The prefix test also accepts regional tags such
        // as "en-us".
        if (FcPatternGetString(font, FC_FAMILYLANG, i, &language) == FcResultMatch &&
            std::string(reinterpret_cast<const char*>(language)).rfind("en", 0) == 0)
            english.push_back(name);
    }
    return english.empty() ? all : english;
}

}  // namespace

std::vector<FontFace> EnumerateFontFaces(FcConfig* config) {
    std::vector<FontFace> faces;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects =
        FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_FONTFORMAT, FC_SYMBOL, nullptr);
    FcFontSet* fonts = FcFontList(config, pattern, objects);
    std::map<std::string, size_t> seen;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        FcChar8* format = nullptr;
        bool trueType = FcPatternGetString(font, FC_FONTFORMAT, 0, &format) == FcResultMatch &&
                        std::string(reinterpret_cast<const char*>(format)) == "TrueType";
        // Stays false when the font's pattern has no symbol property.
        FcBool symbol = FcFalse;
        FcPatternGetBool(font, FC_SYMBOL, 0, &symbol);
        for (const std::string& name : FamilyNames(font)) {
            // faces.size() is the index the entry gets if the name is new; for a known name
            // emplace changes nothing and yields the earlier index.
            auto [it, added] = seen.emplace(name, faces.size());
            if (added) {
                faces.push_back({CString::FromUtf8(name), trueType, symbol == FcTrue});
            } else {
                // A TrueType symbol font and a bitmap text font sharing a name merge into trueType
                // true, symbol false, whichever comes first.
                FontFace& face = faces[it->second];
                face.trueType = face.trueType || trueType;
                face.symbol = face.symbol && symbol == FcTrue;
            }
        }
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return faces;
}

CString DrawnFamily(const CString& family, FcConfig* config) {
    const std::string name = family.ToUtf8();
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(""));
    // Added as a plain value, so a "-" or ":" in the family is taken literally; FcNameParse would
    // read it as name syntax.
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    // FcFontMatch expects both substitutions to have run: the first applies the configuration's
    // aliases, the second fills in defaults.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    CString drawn;
    FcChar8* matched = nullptr;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &matched) == FcResultMatch)
        drawn = CString::FromUtf8(reinterpret_cast<const char*>(matched));
    // matched points into match, so it must not be used after this.
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return drawn;
}

bool ListsFontFace(const FontFace& face, bool includeAllFonts) {
    if (!face.faceName.IsEmpty() && face.faceName[0] == u'@') return false;
    return includeAllFonts || (face.trueType && !face.symbol);
}
