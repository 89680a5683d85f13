// Text as every swhost command prints it: controls escaped, so that no value typed or read
// from a file breaks a line or turns it around on the terminal.
#include "host/library/setting_text.h"

#include <gtest/gtest.h>

#include "platform/icu_library.h"
#include "tests/support/required_tool.h"

namespace {

// The fixed list against ICU's own Bidi_Control property, code point by code point.
TEST(IsBidiControl, IsUnicodesBidiControlProperty) {
    const IcuFunctions* icu = Icu();
    REQUIRE_TOOL(icu, "ICU");
    for (UChar32 c = 0; c <= 0x10FFFF; ++c)
        ASSERT_EQ(icu->u_hasBinaryProperty(c, UCHAR_BIDI_CONTROL) != 0,
                  IsBidiControl(static_cast<char32_t>(c)))
            << std::hex << c;
}

TEST(EscapeControls, WritesControlsAsEscapesAndLeavesTheRest) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"Training", "Training"},
        {"Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"a\x1B[31mred", "a\\x1B[31mred"},
        {"right\xE2\x80\xAEtfel", "right\\u202Etfel"},           // right-to-left override
        {"\xE2\x81\xA7isolated\xE2\x81\xA9", "\\u2067isolated\\u2069"},
        {"arabic mark \xD8\x9C", "arabic mark \\u061C"},
        {"\xC2\x85next line", "\\u0085next line"},
        {"cut short \xE2\x80", "cut short \xE2\x80"},                  // no whole character
        {"\xE2\x80\x94 a dash", "\xE2\x80\x94 a dash"},                // U+2014, no control
    };
    for (const auto& c : cases) EXPECT_EQ(c.shown, EscapeControls(c.text)) << c.text;
    EXPECT_EQ(U'\u202E', FirstBidiControl("a\xE2\x80\xAE" "b\xE2\x80\x8F"));
    EXPECT_EQ(0u, static_cast<unsigned>(FirstBidiControl("plain \xE2\x80\x94")));
}

// Quoted as the report names a value: the quote and backslash escaped, line breaks and tabs
// as C writes them, and every other control as EscapeControls writes it.
TEST(QuoteText, EscapesWhatWouldBreakTheLineOrTheQuotes) {
    const struct {
        const char* text;
        const char* quoted;
    } cases[] = {
        {"", "\"\""},
        {"Meeting 12", "\"Meeting 12\""},
        {"Caf\xC3\xA9 M\xC3\xBCller \xE2\x82\xAC", "\"Caf\xC3\xA9 M\xC3\xBCller \xE2\x82\xAC\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"C:\\dir", "\"C:\\\\dir\""},
        {"two\r\nlines\tand a tab", "\"two\\r\\nlines\\tand a tab\""},
        {"bell\x07", "\"bell\\x07\""},
        {"del\x7F", "\"del\\x7F\""},
        {"right\xE2\x80\xAEtfel", "\"right\\u202Etfel\""},
        {"\xC2\x85next", "\"\\u0085next\""},
        {"arabic \xD8\x9C", "\"arabic \\u061C\""},
        {"\xC2\xA0no-break", "\"\xC2\xA0no-break\""},  // U+00A0, no control
    };
    for (const auto& c : cases) EXPECT_EQ(c.quoted, QuoteText(c.text)) << c.text;
}

}  // namespace
