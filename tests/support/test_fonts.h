// Font files made for the tests, and a private fontconfig configuration that lists them: a
// tiny TrueType font (with the normal or the symbol character map) and a bitmap font in BDF,
// so the font list's filter meets fonts it must take and fonts it must leave out.
#pragma once

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <string>

// A TrueType font of one family whose glyphs are squares: for the printable ASCII
// characters, or with symbol, a symbol character map (the private-use codes U+F020 to
// U+F07E) as symbol fonts have.
void WriteTrueTypeFont(const std::filesystem::path& path, const std::string& family,
                       bool symbol);

// A BDF bitmap font of one family.
void WriteBdfFont(const std::filesystem::path& path, const std::string& family);

// A fontconfig configuration file in folder that lists the fonts of folder/fonts (and, with
// withSystemFonts, the system's), with its cache inside folder. Returns the file's path.
std::filesystem::path WriteFontConfig(const std::filesystem::path& folder, bool withSystemFonts);

// The configuration read from file, its fonts scanned; null on failure. FcConfigDestroy it.
FcConfig* LoadFontConfig(const std::filesystem::path& file);
