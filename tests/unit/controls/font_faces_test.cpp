/*
 * Checks which installed fonts are reported, which of them a list offers, and which family text is
 * drawn with. TestFonts builds a small fontconfig setup in a temporary folder, so the results do
 * not depend on the machine's own fonts. EnumerateFontFaces turns that setup into faces,
 * ListsFontFace filters them, and DrawnFamily resolves a name against the same setup.
 */
#include "controls/font_faces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/temp_folder.h"
#include "tests/support/test_fonts.h"
#include "tests/support/text_assertions.h"

namespace {

// A private configuration with the three test fonts and nothing else.
class TestFonts {
public:
    // The fonts are written before the configuration is loaded, so that they are there to be
    // found. The tests check the result for null before they use it.
    TestFonts() {
        std::filesystem::create_directories(temp_.path() / "fonts");
        WriteTrueTypeFont(temp_.path() / "fonts/sans.ttf", "Dayloom Test Sans", false);
        WriteTrueTypeFont(temp_.path() / "fonts/symbol.ttf", "Dayloom Test Symbol", true);
        WriteBdfFont(temp_.path() / "fonts/bitmap.bdf", "Dayloom Test Bitmap");
        config_ = LoadFontConfig(WriteFontConfig(temp_.path(), false));
    }
    // Runs before temp_ is destroyed, so the configuration goes first.
    ~TestFonts() {
        if (config_) FcConfigDestroy(config_);
    }
    FcConfig* config() const { return config_; }

private:
    TempFolder temp_;
    FcConfig* config_ = nullptr;
};

// Returns a pointer into faces, good only while that vector lives unchanged, or null when no face
// has this name.
const FontFace* Find(const std::vector<FontFace>& faces, const char16_t* name) {
    auto it = std::find_if(faces.begin(), faces.end(),
                           [&](const FontFace& face) { return face.faceName == name; });
    return it == faces.end() ? nullptr : &*it;
}

TEST(FontFaces, FontconfigTellsTrueTypeAndSymbolFonts) {
    TestFonts fonts;
    ASSERT_NE(nullptr, fonts.config());
    std::vector<FontFace> faces = EnumerateFontFaces(fonts.config());
    ASSERT_EQ(3u, faces.size());
    const FontFace* sans = Find(faces, u"Dayloom Test Sans");
    const FontFace* symbol = Find(faces, u"Dayloom Test Symbol");
    const FontFace* bitmap = Find(faces, u"Dayloom Test Bitmap");
    ASSERT_TRUE(sans && symbol && bitmap);
    EXPECT_TRUE(sans->trueType);
    EXPECT_FALSE(sans->symbol);
    EXPECT_TRUE(symbol->trueType);
    EXPECT_TRUE(symbol->symbol);
    EXPECT_FALSE(bitmap->trueType);

    EXPECT_TRUE(ListsFontFace(*sans, false));
    EXPECT_FALSE(ListsFontFace(*symbol, false)) << "a symbol font";
    EXPECT_FALSE(ListsFontFace(*bitmap, false)) << "not a TrueType font";
    EXPECT_TRUE(ListsFontFace(*symbol, true)) << "unless all fonts are wanted";
    EXPECT_TRUE(ListsFontFace(*bitmap, true));
}

// Only a leading @ marks a vertical face, and an empty name is still listed. The faces here are
// all TrueType and not symbol fonts, so the name alone decides; asking for all fonts does not
// bring the @ faces back.
TEST(FontFaces, VerticalFacesAreNeverListed) {
    const struct {
        FontFace face;
        bool listed, listedWithAll;
    } cases[] = {
        {{u"@MS Mincho", true, false}, false, false},
        {{u"@", true, false}, false, false},
        {{u"Mincho @ Home", true, false}, true, true},
        {{u"", true, false}, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.listed, ListsFontFace(c.face, false)) << ToUtf8(c.face.faceName.view());
        EXPECT_EQ(c.listedWithAll, ListsFontFace(c.face, true)) << ToUtf8(c.face.faceName.view());
    }
}

}  // namespace

TEST(FontFaces, AFamilyIsDrawnWithItselfWhenInstalledElseWithFontconfigsChoice) {
    TestFonts fonts;
    ASSERT_NE(nullptr, fonts.config());
    EXPECT_EQ(CString(u"Dayloom Test Bitmap"), DrawnFamily(u"Dayloom Test Bitmap", fonts.config()));
    // Which font replaces Arial is left to fontconfig, so the test asks only for another name that
    // is among the three.
    const CString substitute = DrawnFamily(u"Arial", fonts.config());
    EXPECT_NE(CString(u"Arial"), substitute) << "not installed here";
    const std::vector<FontFace> faces = EnumerateFontFaces(fonts.config());
    EXPECT_NE(nullptr, Find(faces, substitute)) << "the substitute is an installed font";
}
