/*
 * Gives each text of the fixture to ReadCssColor and compares the answer with the two columns
 * beside it: whether the text is taken, and its colour. A colour left to the browser counts as
 * taken, with "left" in place of its value. NamedCssColor is then checked directly.
 */
#include "calendar/css_color.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// One line of tests/fixtures/css-colors.txt, whose "taken" column the browser test
// tests/browser/css-colors.test.mjs holds against Chromium's CSS.supports('color', text) and
// whose RGB column against the colour Chromium computes: the reader answers as the browser.
struct Case {
    bool taken;
    std::string rgb;  // "#RRGGBB", "-" or "left"
    std::string text;
    int line;
};

// Turns \t, \n and \f into the characters they name, since a fixture line cannot hold a line
// break. Any other backslash stays as it is.
std::string Unescaped(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && std::string("tnf").find(text[i + 1]) != std::string::npos) {
            out += text[i + 1] == 't' ? '\t' : text[i + 1] == 'n' ? '\n' : '\f';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::vector<Case> Cases() {
    std::ifstream file(DAYLOOM_FIXTURES_DIR "/css-colors.txt");
    std::vector<Case> cases;
    std::string line;
    // Skipped lines are counted too, so a failure names the fixture's real line.
    for (int number = 1; std::getline(file, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        const size_t open = line.find('['), close = line.rfind(']');
        // The widths 7 and 15 in the format leave room for the closing NUL; change them with the
        // arrays.
        char taken[8], rgb[16];
        if (open == std::string::npos || close < open ||
            std::sscanf(line.c_str(), "%7s %15s", taken, rgb) != 2)
            ADD_FAILURE() << "css-colors.txt line " << number << " does not read: " << line;
        else
            cases.push_back({std::string(taken) == "yes", rgb,
                             Unescaped(line.substr(open + 1, close - open - 1)), number});
    }
    return cases;
}

std::string RgbText(const CssColor& color) {
    if (color.reading == CssColorReading::LeftToBrowser) return "left";
    if (!color.rgb) return "-";
    char text[16];
    // Red is the lowest byte and blue the third: gold, 0x00D7FF, prints as "#FFD700".
    std::snprintf(text, sizeof text, "#%02X%02X%02X", *color.rgb & 0xFF, *color.rgb >> 8 & 0xFF,
                  *color.rgb >> 16 & 0xFF);
    return text;
}

TEST(CssColor, AnswersAsTheBrowser) {
    const std::vector<Case> cases = Cases();
    // A fixture that did not open would give no cases, and the loop below would pass without
    // checking anything.
    ASSERT_GT(cases.size(), 50u);
    for (const Case& c : cases) {
        SCOPED_TRACE("css-colors.txt line " + std::to_string(c.line) + ": [" + c.text + "]");
        const CssColor color = ReadCssColor(c.text);
        EXPECT_EQ(c.taken, color.reading != CssColorReading::Refused);
        EXPECT_EQ(c.rgb, RgbText(color));
    }
}

TEST(CssColor, NamedColoursAreLowerCaseWordsOnly) {
    EXPECT_EQ(0x998877u, NamedCssColor("lightslategray"));
    EXPECT_EQ(0x00D7FFu, NamedCssColor("gold"));
    EXPECT_EQ(std::nullopt, NamedCssColor("Gold"));
    EXPECT_EQ(std::nullopt, NamedCssColor("transparent"));
    EXPECT_EQ(std::nullopt, NamedCssColor("banana"));
}

}  // namespace
