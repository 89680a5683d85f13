/*
 * Checks the reading of eight-bit text into UTF-16, where one decision holds for the whole text.
 * If all its bytes form valid UTF-8, it is decoded as such and a leading byte order mark is
 * dropped. Otherwise each byte becomes one Windows-1252 character, the mark's three bytes
 * included.
 */
#include "platform/code_page.h"

#include <gtest/gtest.h>

#include "tests/support/text_assertions.h"

namespace {

TEST(EightBitText, ValidUtf8IsReadAsUtf8WithoutItsMark) {
    EXPECT_U16_EQ(u"caf\u00E9 \u20AC", EightBitToUtf16("caf\xC3\xA9 \xE2\x82\xAC"));
    EXPECT_U16_EQ(u"\U0001F600", EightBitToUtf16("\xF0\x9F\x98\x80"));
    EXPECT_U16_EQ(u"hi", EightBitToUtf16("\xEF\xBB\xBFhi"));
    EXPECT_U16_EQ(u"", EightBitToUtf16("\xEF\xBB\xBF"));
    EXPECT_U16_EQ(u"plain", EightBitToUtf16("plain"));
    // The explicit lengths carry the text past its NUL, which must come out as an ordinary unit,
    // three in all.
    EXPECT_EQ(std::u16string(u"a\0b", 3), EightBitToUtf16(std::string_view("a\0b", 3)).str());
}

TEST(EightBitText, AnythingElseIsWindows1252) {
    // The overlong and surrogate rows have the shape of UTF-8 but are forbidden in it, so they
    // fall back too: ED A0 80 gives three characters, the last being 80 as the euro sign.
    struct Case {
        const char* name;
        std::string_view bytes;
        std::u16string expected;
    } cases[] = {
        {"0x80 to 0x9F", "\x80\x85\x8A\x91\x92\x9C\x9F",
         u"\u20AC\u2026\u0160\u2018\u2019\u0153\u0178"},
        {"the five undefined bytes", "\x81\x8D\x8F\x90\x9D", u"\u0081\u008D\u008F\u0090\u009D"},
        {"Latin-1 letters", "caf\xE9 na\xEFve", u"caf\u00E9 na\u00EFve"},
        {"a lone lead byte at the end", "abc\xC3", u"abc\u00C3"},
        {"an overlong slash", "\xC0\xAF", u"\u00C0\u00AF"},
        {"an encoded surrogate", "\xED\xA0\x80", u"\u00ED\u00A0\u20AC"},
        {"a mark before invalid bytes stays", "\xEF\xBB\xBF\xE9", u"\u00EF\u00BB\u00BF\u00E9"},
    };
    for (const Case& c : cases) EXPECT_U16_EQ(c.expected, EightBitToUtf16(c.bytes)) << c.name;
}

// The text is read as UTF-8 in one go; a byte that is not, far into it, makes all of it
// Windows-1252, what came before included.
TEST(EightBitText, AByteFarIntoTheTextDecidesForAllOfIt) {
    const std::string ascii(40, 'a');
    EXPECT_U16_EQ(u"\u00E9" + Utf8ToUtf16(ascii) + u"\u00C3\u00A9",
                  EightBitToUtf16("\xE9" + ascii + "\xC3\xA9"));
    // C3 A9 alone would be one e-acute, but the lone E9 at the end turns it into two characters.
    EXPECT_U16_EQ(u"\u00C3\u00A9" + Utf8ToUtf16(ascii) + u"\u00E9",
                  EightBitToUtf16("\xC3\xA9" + ascii + "\xE9"));
    EXPECT_U16_EQ(u"\u00E9" + Utf8ToUtf16(ascii), EightBitToUtf16("\xC3\xA9" + ascii));
}

}  // namespace
