// The reader gives the tree of the straightforward reader it replaced (tests/support), on
// texts that meet every rule at once: stray brackets, references, repeated names, an unnamed
// root that is named later, white space of every kind. The fuzzer fuzz_xml_diff does the same
// on any text.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "site/xml_document.h"
#include "tests/support/reference_xml_reader.h"

namespace {

std::string Difference(const std::u16string& text) {
    CXmlDocument document;
    document.Load(text.c_str());
    ReferenceXmlDocument reference;
    reference.Load(text);
    return TreeDifference(document, reference);
}

TEST(XmlReaderAgreement, WrittenTexts) {
    const char16_t* texts[] = {
        u"",
        u"<site/>",
        u"< a=\"1\" b=\"2\">text<site c=\"3\" a=\"4\"/>",
        u"<>< x=\"1\"><site>",
        u"</><//><a</><b/c><!x></!x><?p?>",
        u"<a><b>x > y > z</b>&amp;</a> > tail <c",
        u"<a n=\"1\" n=\"2\" m=\"3\" n=\"4\" k l=\"5\" =\"6\" o= p=\"7\"/>",
        u"<a x=\"&lt;&#x3c;&#60;&amp;amp;&bogus;&#xD800;&#1114111;\">&#32; &amp; \u3000</a>",
        u"<a\u00a0b=\"1\"\tc=\"2\"\u2028 d = \"3\" \r\n/>",
        u"<a b=\"x>y\" c=\"z\"/><d e=\"unterminated",
        u"<!-- a > b --><site><page name=\"<x>\"/></site>",
        u"<a <b c=\"1\"> d </a>",
    };
    for (const char16_t* text : texts) {
        SCOPED_TRACE(ToUtf8(text));
        EXPECT_EQ("", Difference(text));
    }
}

// Many attributes in one tag take the reader's other way of finding repeated names.
TEST(XmlReaderAgreement, ManyAttributesAndRepeats) {
    std::u16string text = u"<site";
    for (int i = 0; i < 200; ++i)
        text += u" a" + Utf8ToUtf16(std::to_string(i % 70)) + u"=\"v" +
                Utf8ToUtf16(std::to_string(i)) + u"\"";
    text += u"/><x>";
    EXPECT_EQ("", Difference(text));
    EXPECT_EQ("", Difference(u"< a=\"1\" b=\"2\" c=\"3\" d=\"4\" e=\"5\">" + text));
}

TEST(XmlReaderAgreement, RandomTexts) {
    const std::u16string alphabet =
        u"<<<>>>///!?==\"\"\"  &&;;#x123aAbn\t\r\n\u00a0\u2028\u3000\ufeff\xd800\xdc00"
        u"ampltgtquotapos";
    std::mt19937 random(12);
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1), length(0, 120);
    for (int run = 0; run < 20000; ++run) {
        std::u16string text(length(random), u' ');
        for (char16_t& unit : text) unit = alphabet[pick(random)];
        const std::string difference = Difference(text);
        ASSERT_EQ("", difference) << ToUtf8(text);
    }
}

}  // namespace
