/*
 * Checks the escaping that turns any UTF-16 text into the inside of a JavaScript string literal. A
 * shared table of awkward values drives three of the tests: node evaluates the literals and must
 * give back the same units, a search looks for sequences an HTML parser would act on, and a slow
 * reference writer must agree with the output wherever a value falls. The other tests fix the
 * exact output for plain text and for the short escapes.
 */
#include "output/js_string.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "tests/support/node_script.h"
#include "tests/support/required_tool.h"
#include "tests/support/text_assertions.h"

namespace {

// The value is a sized string rather than a pointer, since a row may hold a NUL or half of a
// surrogate pair. The name only labels failure messages.
struct HostileValue {
    const char* name;
    std::u16string value;
};

const HostileValue kHostileValues[] = {
    {"apostrophe", u"Mom's birthday"},
    {"double quote", u"say \"hi\""},
    {"backslash", u"C:\\new\\table"},
    {"backslash before quote", u"\\'"},
    {"trailing backslash", u"end\\"},
    {"closing script tag", u"</script><b>x"},
    {"closing script tag, other case", u"</ScRiPt >"},
    {"comment opener", u"<!--<script>"},
    {"line breaks", u"one\r\ntwo\nthree\rfour"},
    {"line and paragraph separators", u"a\u2028b\u2029c"},
    {"controls and tab", std::u16string(u"nul\0 bel\a tab\t esc\x1B", 19)},
    {"lone high surrogate", std::u16string(u"x") + char16_t(0xD83D) + u"y"},
    {"lone low surrogate at end", std::u16string(u"x") + char16_t(0xDE00)},
    {"pair kept", u"party \U0001F389 time"},
    {"non-ASCII", u"F\u00FCr M\u00E4rz, \u65E5\u672C"},
    {"template and code", u"${alert(1)}`'+alert(1)+'"},
};

// AppendJsStringContent writes no quotes of its own, so they are added here to make a complete
// literal.
CString Literal(std::u16string_view value) {
    CString literal(u"'");
    AppendJsStringContent(literal, value);
    literal += u'\'';
    return literal;
}

// HTML matches tag names without regard to case, so a search for "</script" alone would miss
// "</ScRiPt". The unsigned char parameter matters: std::tolower is undefined for negative values,
// which UTF-8 bytes become where char is signed.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

TEST(JsStringContent, HostileValuesReadBackExactlyInNode) {
    REQUIRE_TOOL(NodeAvailable(), "node");
    std::string program, expected;
    // All rows go into one program, so node starts once, and the outputs are compared as a whole
    // in table order.
    for (const HostileValue& row : kHostileValues) {
        program += PrintUnits(Literal(row.value).ToUtf8());
        expected += UnitList(row.value) + "\n";
    }
    std::string error;
    auto output = RunNode(program, &error);
    ASSERT_TRUE(output) << error;
    EXPECT_EQ(expected, *output);
}

TEST(JsStringContent, NothingTheHtmlParserActsOnSurvives) {
    for (const HostileValue& row : kHostileValues) {
        std::string literal = Lower(Literal(row.value).ToUtf8());
        EXPECT_EQ(std::string::npos, literal.find("</script")) << row.name;
        EXPECT_EQ(std::string::npos, literal.find("<!--")) << row.name;
        EXPECT_EQ(std::string::npos, literal.find('\0')) << row.name;
    }
}

TEST(JsStringContent, OrdinaryTextIsCopiedAsItIs) {
    for (std::u16string_view text :
         {u"", u"Meeting", u"2024-03-12T10:30:00", u"#3788d8", u"https://example.com/a?b=1&c=2",
          u"dayGridMonth,dayGridWeek,dayGridDay", u"prevYear,prev,next,nextYear today",
          u"tab\there", u"K\u00F6ln > Bonn"}) {
        // Starting from "x" shows that the text is appended and that what the string already held
        // stays.
        CString out(u"x");
        AppendJsStringContent(out, text);
        EXPECT_U16_EQ(u"x" + std::u16string(text), out);
    }
}

TEST(JsStringContent, EscapesHaveTheirShortForms) {
    CString out;
    AppendJsStringContent(out, u"'\"\\\r\n<\u2028");
    EXPECT_U16_EQ(u"\\'\\\"\\\\\\r\\n\\x3C\\u2028", out);
}

// The escaping unit by unit, as first written: what the writer that goes eight units at a time
// must give, byte for byte.
std::u16string EscapedUnitByUnit(std::u16string_view value) {
    std::u16string out;
    for (size_t i = 0; i < value.size(); ++i) {
        const char16_t ch = value[i];
        const bool high = ch >= 0xD800 && ch <= 0xDBFF;
        // A complete pair is copied before any other test, so a surrogate that gets past this
        // point has no partner. The size check keeps a high surrogate at the very end from reading
        // past the text.
        if (high && i + 1 < value.size() && value[i + 1] >= 0xDC00 && value[i + 1] <= 0xDFFF) {
            out += ch;
            out += value[++i];
            continue;
        }
        switch (ch) {
            case u'\\':
                out += u"\\\\";
                continue;
            case u'\'':
                out += u"\\'";
                continue;
            case u'"':
                out += u"\\\"";
                continue;
            case u'\r':
                out += u"\\r";
                continue;
            case u'\n':
                out += u"\\n";
                continue;
            case u'<':
                out += u"\\x3C";
                continue;
            default:
                break;
        }
        if ((ch < 0x20 && ch != u'\t') || ch == 0x2028 || ch == 0x2029 ||
            (ch >= 0xD800 && ch <= 0xDFFF)) {
            static constexpr char16_t kHex[] = u"0123456789ABCDEF";
            out += u"\\u";
            for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(ch >> shift) & 0xF];
            continue;
        }
        out += ch;
    }
    return out;
}

// Each hostile value at every place in a run of plain text, so that it falls at every lane of
// the eight-unit groups and across their ends, and plain tails of every length follow.
TEST(JsStringContent, EveryValueAtEveryPlaceGivesTheUnitByUnitText) {
    for (const HostileValue& row : kHostileValues) {
        // Eighteen starts cover all eight positions of a group twice and run into a third group.
        for (size_t before = 0; before <= 17; ++before) {
            for (size_t after : {0, 1, 7, 8, 9, 15}) {
                const std::u16string value =
                    std::u16string(before, u'a') + row.value + std::u16string(after, u'z');
                CString out(u"x");
                AppendJsStringContent(out, value);
                ASSERT_EQ(Visible(u"x" + EscapedUnitByUnit(value)), Visible(out.view()))
                    << row.name << ", " << before << " before, " << after << " after";
            }
        }
    }
}

}  // namespace
