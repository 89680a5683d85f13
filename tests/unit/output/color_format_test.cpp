/*
 * Checks how colours held as 0x00BBGGRR numbers become CSS text, either #RRGGBB or rgba() with a
 * two-decimal alpha. Tables of colours and expected texts drive both formatters. The last test
 * repeats one rgba() case under a number locale that writes a decimal comma, and puts the C locale
 * back before it checks the text.
 */
#include "output/color_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/required_tool.h"
#include "tests/support/text_assertions.h"

namespace {

TEST(FormatHexColor, RedComesFromTheLowByte) {
    struct Case {
        unsigned color;
        const char16_t* text;
    };
    const Case cases[] = {
        {0xD88837, u"#3788D8"},   {0x00123456, u"#563412"}, {0xFF123456, u"#563412"},
        {0x000000, u"#000000"},   {0xFFFFFF, u"#FFFFFF"},   {0x0000FF, u"#FF0000"},
        {0xFF000000, u"#000000"},  // the "no colour" marker keeps only its colour bytes
    };
    for (const Case& c : cases) EXPECT_U16_EQ(c.text, FormatHexColor(c.color)) << c.color;
}

TEST(FormatRgbaColor, AlphaIsAShareOfTwoFiftyFive) {
    struct Case {
        unsigned color;
        int alpha;
        const char16_t* text;
    };
    // 38 / 255 is 0.149 and is written 0.15; 1 / 255 is 0.0039, so an alpha above zero can still
    // read 0.00.
    const Case cases[] = {
        {0x28DCFF, 38, u"rgba(255,220,40,0.15)"},  {0x28DCFF, 0, u"rgba(255,220,40,0.00)"},
        {0x28DCFF, 128, u"rgba(255,220,40,0.50)"}, {0x28DCFF, 255, u"rgba(255,220,40,1.00)"},
        {0x000000, 1, u"rgba(0,0,0,0.00)"},        {0xFF563412, 64, u"rgba(18,52,86,0.25)"},
    };
    for (const Case& c : cases) EXPECT_U16_EQ(c.text, FormatRgbaColor(c.color, c.alpha));
}

// A German number locale, built once into the build folder (none is installed here).
bool UseDecimalCommaLocale() {
    std::string folder = std::string(DAYLOOM_BUILD_DIR) + "/test-locales";
    std::string locale = folder + "/de_DE.UTF-8";
    // localedef exits non-zero on mere warnings: the locale folder tells whether it worked.
    std::string command = "mkdir -p '" + folder + "' && { test -d '" + locale +
                          "' || localedef -i de_DE -f UTF-8 '" + locale +
                          "' >/dev/null 2>&1; test -d '" + locale + "'; }";
    if (std::system(command.c_str()) != 0) return false;
    // LOCPATH has to be set before setlocale, which looks there for the locale folder. The caller
    // undoes both settings, whatever this returns.
    setenv("LOCPATH", folder.c_str(), 1);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) return false;
    char probe[16];
    std::snprintf(probe, sizeof probe, "%0.2f", 0.15);
    return std::string(probe) == "0,15";
}

TEST(FormatRgbaColor, DecimalPointIgnoresTheLocale) {
    // The text is made while the comma is in force and checked only after the reset, so a failed
    // check leaves no locale behind.
    bool comma = UseDecimalCommaLocale();
    CString text = FormatRgbaColor(0x28DCFF, 38);
    std::setlocale(LC_NUMERIC, "C");
    unsetenv("LOCPATH");
    REQUIRE_TOOL(comma, "a locale with a decimal comma (localedef and Debian's locales)");
    EXPECT_U16_EQ(u"rgba(255,220,40,0.15)", text);
}

}  // namespace
