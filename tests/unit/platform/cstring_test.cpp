#include "platform/cstring.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/support/text_assertions.h"

namespace {

TEST(CStringFormat, Conversions) {
    struct Case {
        const char* name;
        CString text;
        const char16_t* expected;
    };
    // The string starts with text in it, so a Format that appended instead of replacing would show
    // in each row.
    auto format = [](const char16_t* pattern, auto... args) {
        CString s(u"old text");
        s.Format(pattern, args...);
        return s;
    };
    // 2.25 is exact in binary, so printing one decimal is a tie, which goes to the even digit:
    // 2.2, not 2.3. A negative star width means left alignment, while a negative star precision
    // counts as none given, so -1 prints all of xyz.
    const Case cases[] = {
        {"year-month", format(u"%d-%02d", 2024, 3), u"2024-03"},
        {"negative", format(u"%d", -1), u"-1"},
        {"extremes", format(u"%d %d", INT_MIN, INT_MAX), u"-2147483648 2147483647"},
        {"unsigned and hex", format(u"%u %x %X %02X", 4000000000u, 255u, 255u, 10u),
         u"4000000000 ff FF 0A"},
        {"hex colour", format(u"#%02X%02X%02X", 0x37u, 0x88u, 0xD8u), u"#3788D8"},
        {"float", format(u"%0.2f|%5.1f|%g", 0.149f / 1.0, 2.25, 0.5), u"0.15|  2.2|0.5"},
        {"long", format(u"%ld", 1L << 40), u"1099511627776"},
        {"character and percent", format(u"%c%%", u'A'), u"A%"},
        {"text", format(u"[%s]", u"M\u00E4rz \U0001F389"), u"[M\u00E4rz \U0001F389]"},
        {"padded text", format(u"[%5s][%-5s]", u"ab", u"cd"), u"[   ab][cd   ]"},
        {"null text", format(u"%s", static_cast<const char16_t*>(nullptr)), u"(null)"},
        {"format holds any UTF-16", format(u"\u65E5%d\u672C", 1), u"\u65E51\u672C"},
        {"star width", format(u"[%*d]", 4, 7), u"[   7]"},
        {"negative star width aligns left", format(u"[%*d]", -4, 7), u"[7   ]"},
        // a text's precision is the most units it prints, not a width
        {"text precision", format(u"[%.3s]", u"abcdef"), u"[abc]"},
        {"text width and precision", format(u"[%5.2s][%-5.2s]", u"abcdef", u"abcdef"),
         u"[   ab][ab   ]"},
        {"star precision", format(u"[%.*s][%.*s]", 1, u"xyz", -1, u"xyz"), u"[x][xyz]"},
        {"precision longer than the text", format(u"[%.9s]", u"ab"), u"[ab]"},
        {"number precision", format(u"[%.3d][%6.3d][%.*f]", 7, 7, 1, 2.25), u"[007][   007][2.2]"},
    };
    for (const Case& c : cases) EXPECT_U16_EQ(c.expected, c.text) << c.name;

    CString appended(u"n=");
    appended.AppendFormat(u"%d", 5);
    EXPECT_U16_EQ(u"n=5", appended);
}

TEST(CStringSearch, FindAndFriends) {
    // The hyphens stand at 4, 7 and 15, the bar at 10, and the second 2023-01 starts at 11. A
    // search from 12 therefore misses it, while one from 1 still finds it.
    CString s(u"2023-01-12|2023-01");
    EXPECT_EQ(4, s.Find(u'-'));
    EXPECT_EQ(7, s.Find(u'-', 5));
    EXPECT_EQ(-1, s.Find(u'x'));
    EXPECT_EQ(0, s.Find(u"2023-01"));
    EXPECT_EQ(11, s.Find(u"2023-01", 1));
    EXPECT_EQ(-1, s.Find(u"2023-01", 12));
    EXPECT_EQ(-1, s.Find(u"a", 100)) << "a start beyond the end finds nothing";
    EXPECT_EQ(0, s.Find(u'2', -5)) << "a negative start counts as 0";
    EXPECT_EQ(15, s.ReverseFind(u'-'));
    EXPECT_EQ(10, s.FindOneOf(u"|;"));
    EXPECT_EQ(-1, CString().ReverseFind(u'a'));
}

TEST(CStringSearch, MidLeftRightStayInBounds) {
    CString s(u"abcdef");
    EXPECT_U16_EQ(u"cd", s.Mid(2, 2));
    EXPECT_U16_EQ(u"cdef", s.Mid(2));
    EXPECT_U16_EQ(u"", s.Mid(6));
    EXPECT_U16_EQ(u"", s.Mid(99, 3));
    // A negative start is moved to 0 without shortening the count, so this gives two units, not
    // none.
    EXPECT_U16_EQ(u"ab", s.Mid(-3, 2));
    EXPECT_U16_EQ(u"abc", s.Left(3));
    EXPECT_U16_EQ(u"abcdef", s.Left(99));
    EXPECT_U16_EQ(u"", s.Left(-1));
    EXPECT_U16_EQ(u"ef", s.Right(2));
    EXPECT_U16_EQ(u"abcdef", s.Right(99));
}

TEST(CStringEdit, ReplaceAndRemove) {
    struct Case {
        const char16_t* text;
        const char16_t* from;
        const char16_t* to;
        int count;
        const char16_t* result;
    };
    // Inserted text is not searched again: the dot replaced by two dots counts once, where a
    // rescan would go on without end. An empty search text matches nothing, for the same reason.
    const Case cases[] = {
        {u"2023-01-12 2023-01-28", u"2023-01", u"2024-03", 2, u"2024-03-12 2024-03-28"},
        {u"aaa", u"aa", u"b", 1, u"ba"},  // left to right, no overlaps
        {u"abc", u"b", u"", 1, u"ac"},
        {u"abc", u"x", u"y", 0, u"abc"},
        {u"abc", u"", u"y", 0, u"abc"},
        {u"a.b", u".", u"..", 1, u"a..b"},
        {u"", u"a", u"b", 0, u""},
    };
    for (const Case& c : cases) {
        CString s(c.text);
        EXPECT_EQ(c.count, s.Replace(c.from, c.to)) << ToUtf8(c.text);
        EXPECT_U16_EQ(c.result, s);
    }
    CString s(u".j.s.");
    EXPECT_EQ(3, s.Remove(u'.'));
    EXPECT_U16_EQ(u"js", s);
    EXPECT_EQ(1, s.Replace(u'j', u'J'));
    EXPECT_U16_EQ(u"Js", s);
}

TEST(CStringEdit, Trim) {
    struct Case {
        const char16_t* text;
        const char16_t* both;
        const char16_t* left;
        const char16_t* right;
    };
    const Case cases[] = {
        {u"  a b  ", u"a b", u"a b  ", u"  a b"},
        {u"\t\r\n a\r\n", u"a", u"a\r\n", u"\t\r\n a"},
        {u"\uFEFFa", u"a", u"a", u"\uFEFFa"},
        {u"   ", u"", u"", u""},
        {u"", u"", u"", u""},
    };
    for (const Case& c : cases) {
        // Each trim gets its own copy, so that none works on what another has already shortened.
        CString both(c.text), left(c.text), right(c.text);
        EXPECT_U16_EQ(c.both, both.Trim());
        EXPECT_U16_EQ(c.left, left.TrimLeft());
        EXPECT_U16_EQ(c.right, right.TrimRight());
    }
    CString folder(u"/site///");
    EXPECT_U16_EQ(u"/site", folder.TrimRight(u'/'));
    CString root(u"///");
    // A path of slashes alone trims to nothing, so code that strips trailing slashes from a folder
    // has to expect an empty text for the root.
    EXPECT_U16_EQ(u"", root.TrimRight(u'/'));
}

TEST(CStringCase, FoldsAsciiAndLatin1) {
    struct Case {
        const char16_t* text;
        const char16_t* lower;
        const char16_t* upper;
    };
    // Latin-1 capitals and small letters lie 0x20 apart, and so do the multiplication and division
    // signs, which must stay as they are. The capital of U+00FF is U+0178, outside Latin-1, so it
    // needs a mapping of its own in both directions.
    const Case cases[] = {
        {u"FullCalendar.MIN.js", u"fullcalendar.min.js", u"FULLCALENDAR.MIN.JS"},
        {u"\u00C4rger \u00FCber \u00D6l", u"\u00E4rger \u00FCber \u00F6l",
         u"\u00C4RGER \u00DCBER \u00D6L"},
        {u"\u00D7\u00F7\u00DF", u"\u00D7\u00F7\u00DF", u"\u00D7\u00F7\u00DF"},  // no case
        {u"\u00FF\u0178", u"\u00FF\u00FF", u"\u0178\u0178"},
        {u"123 -_|", u"123 -_|", u"123 -_|"},
    };
    for (const Case& c : cases) {
        CString lower(c.text), upper(c.text);
        EXPECT_U16_EQ(c.lower, lower.MakeLower());
        EXPECT_U16_EQ(c.upper, upper.MakeUpper());
    }
    EXPECT_EQ(0, CString(u"FULLCALENDAR.MIN.JS").CompareNoCase(u"fullcalendar.min.js"));
    EXPECT_EQ(0, CString(u"\u00C4RGER").CompareNoCase(u"\u00E4rger"));
    // The tested value stands second, so this asks for a negative result: a sorts before B once
    // case is ignored, although its code, 0x61, is higher than 0x42.
    EXPECT_GT(0, CString(u"a").CompareNoCase(u"B"));
    EXPECT_LT(0, CString(u"ab").CompareNoCase(u"A"));
    EXPECT_NE(0, CString(u"en").Compare(u"EN"));
    EXPECT_EQ(0, CString(u"en").Compare(u"en"));
}

TEST(CStringUtf8, RoundTripsAndReplacesInvalidBytes) {
    EXPECT_U16_EQ(u"M\u00E4rz \U0001F389", CString::FromUtf8("M\xC3\xA4rz \xF0\x9F\x8E\x89"));
    EXPECT_EQ("M\xC3\xA4rz \xF0\x9F\x8E\x89", CString(u"M\u00E4rz \U0001F389").ToUtf8());
    // The literal is split because b is a hex digit and would otherwise be taken into the escape
    // before it.
    EXPECT_U16_EQ(u"a\uFFFDb", CString::FromUtf8("a\xFF"
                                                 "b"));
    EXPECT_U16_EQ(u"\uFFFD\uFFFD", CString::FromUtf8("\xC0\xAF")) << "overlong form";
    EXPECT_EQ("\xEF\xBF\xBD", ToUtf8(std::u16string(1, char16_t(0xD800)))) << "lone surrogate";
}

// UTF-8 decoded code point by code point, as first written: what the conversion that takes
// ASCII sixteen bytes at a time must give.
std::u16string Utf8UnitByUnit(std::string_view utf8, bool& valid) {
    std::u16string out;
    valid = true;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        // The number of continuation bytes that must follow, or -1 for a byte that cannot lead. C0
        // and C1 could begin only overlong forms, and F5 upwards would pass U+10FFFF.
        const int extra = c < 0x80                 ? 0
                          : c >= 0xC2 && c <= 0xDF ? 1
                          : c >= 0xE0 && c <= 0xEF ? 2
                          : c >= 0xF0 && c <= 0xF4 ? 3
                                                   : -1;
        // Keeps the payload bits of the lead byte; each continuation byte then adds six. For C3 A4
        // that is 3, then 3 << 6 | 0x24, which is 0xE4.
        char32_t cp = extra == 0 ? c : extra == 1 ? c & 0x1F : extra == 2 ? c & 0x0F : c & 0x07;
        // The last byte needed must lie inside the text, which also keeps the loop below from
        // reading past its end. The sign is tested first, as -1 would turn into a huge size_t.
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < utf8.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            ok = (cc & 0xC0) == 0x80;
            cp = cp << 6 | (cc & 0x3F);
        }
        // Refuses sequences of the right shape but a forbidden value: E0 80 AF decodes to 0x2F,
        // below 0x800, and ED A0 80 to the surrogate 0xD800. Two-byte forms need no such test,
        // since C0 and C1 were turned away as lead bytes.
        ok = ok && !(extra == 2 && cp < 0x800) && !(extra == 3 && cp < 0x10000) &&
             !(cp >= 0xD800 && cp <= 0xDFFF) && cp <= 0x10FFFF;
        if (!ok) {
            valid = false;
            // A bad sequence costs one byte, and decoding resumes at the next, so E0 80 AF yields
            // three replacement characters.
            out += u'\uFFFD';
            ++i;
            continue;
        }
        if (cp < 0x10000) {
            out += static_cast<char16_t>(cp);
        } else {
            // Splits the twenty bits above 0x10000 into a surrogate pair: U+1F389 leaves 0xF389,
            // which gives D83C and DF89.
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// Multi-byte characters, invalid bytes and lone surrogates at every place in runs of ASCII, so
// that they fall at every lane of the sixteen- and eight-unit groups and across their ends.
TEST(CStringUtf8, EveryCharacterAtEveryPlaceConvertsAsUnitByUnit) {
    // The first three are valid, of two, three and four bytes. The others are a byte that cannot
    // occur, a lead byte without its continuation, an overlong form and an encoded surrogate.
    const std::string pieces[] = {"\xC3\xA4", "\xE2\x82\xAC", "\xF0\x9F\x8E\x89", "\xFF",
                                  "\xC3",     "\xE0\x80\xAF", "\xED\xA0\x80"};
    for (const std::string& piece : pieces) {
        // Up to 33 letters in front moves the piece through two whole groups of sixteen and just
        // past the second. The lengths behind it cover the end of the text and both sides of one
        // more group.
        for (size_t before = 0; before <= 33; ++before) {
            for (size_t after : {0, 1, 15, 16, 17}) {
                const std::string utf8 = std::string(before, 'a') + piece + std::string(after, 'z');
                bool expectedValid = true, valid = true;
                const std::u16string expected = Utf8UnitByUnit(utf8, expectedValid);
                ASSERT_EQ(Visible(expected), Visible(Utf8ToUtf16(utf8, &valid)))
                    << before << " before, " << after << " after";
                ASSERT_EQ(expectedValid, valid) << before << " before, " << after << " after";
                // Invalid input cannot make the way back, as its replacement characters would be
                // written as EF BF BD instead of the original bytes.
                if (!expectedValid) continue;
                // Back again: the same bytes.
                ASSERT_EQ(utf8, ToUtf8(expected)) << before << " before, " << after << " after";
            }
        }
    }
    // The same for the way from UTF-16, where 17 units pass two groups of eight. A low surrogate
    // with no high one before it must become one replacement character and leave its neighbours
    // alone.
    for (size_t before = 0; before <= 17; ++before) {
        std::u16string lone = std::u16string(before, u'a') + char16_t(0xDC00) + u"zzzzzzzzz";
        EXPECT_EQ(std::string(before, 'a') + "\xEF\xBF\xBDzzzzzzzzz", ToUtf8(lone)) << before;
    }
}

// Long texts are converted a block at a time: a pair of surrogates or a lone one at every
// place around the blocks' ends, and text appended behind what a string holds.
TEST(CStringUtf8, LongTextsConvertWholeAcrossTheirBlocks) {
    const struct {
        const char* name;
        std::u16string piece;
        std::string utf8;
    } cases[] = {
        {"pair", u"\U0001F389", "\xF0\x9F\x8E\x89"},
        {"lone high", std::u16string(1, char16_t(0xD83C)), "\xEF\xBF\xBD"},
        {"lone low", std::u16string(1, char16_t(0xDF89)), "\xEF\xBF\xBD"},
        {"two bytes", u"\u00E4", "\xC3\xA4"},
    };
    for (const auto& c : cases) {
        for (size_t before : {4093, 4094, 4095, 4096, 8190, 8191}) {
            const std::u16string text = std::u16string(before, u'a') + c.piece + u"zz";
            const std::string expected = std::string(before, 'a') + c.utf8 + "zz";
            ASSERT_EQ(expected, ToUtf8(text)) << c.name << ", " << before << " before";
            std::string out = "kept ";
            AppendUtf8(out, text);
            ASSERT_EQ("kept " + expected, out) << c.name << ", " << before << " before";
        }
    }
    std::string roomy;
    roomy.reserve(64);
    roomy = "x";
    AppendUtf8(roomy, u"\u00E4\u20AC");
    EXPECT_EQ("x\xC3\xA4\xE2\x82\xAC", roomy);
}

}  // namespace
