/*
 * Checks a document of named values in sections that is stored as INI text. One test sends awkward
 * texts through Set, Serialize, Parse and Find and expects them back unchanged, and another parses
 * hand-written bytes with irregular lines. The last follows the serialized text through edits, as
 * names are matched without regard to case but keep their first spelling and place.
 */
#include "platform/ini_document.h"

#include <gtest/gtest.h>

#include "tests/support/text_assertions.h"

namespace {

// The value, or a marker a test never expects.
std::u16string ValueOf(const IniDocument& document, const char16_t* section, const char16_t* name) {
    // Find gives null for a missing name but a pointer to an empty text for an empty value, and
    // the marker keeps the two apart.
    const CString* value = document.Find(section, name);
    return value ? value->str() : u"<missing>";
}

TEST(IniDocument, EveryTextSurvivesTheRoundTrip) {
    // The rows use characters that mean something in the format: line breaks, backslashes,
    // brackets, equals signs, comment signs and blanks at the ends. In the last one a backslash
    // followed by n must stay two characters and not turn into a line break.
    const struct {
        std::u16string section, name, value;
    } cases[] = {
        {u"URL_History", u"URL_History0", u"https://example.com/?a=b&c=d|"},
        {u"Settings", u"LastExpanded", u"  blanks kept  "},
        {u"A\\B", u"back\\slash", u"C:\\path\\"},
        {u"lines", u"multi", u"one\ntwo\r\nthree\r"},
        {u"brackets]", u"[name", u"[value]"},
        {u"comments", u";name", u";value"},
        {u"comments", u"#name", u"# value"},
        {u"equals", u"a=b", u"=c=d="},
        {u"", u"root", u"before any section"},
        {u"empty", u"value", u""},
        {u"Unicode \u00C4", u"K\u00F6ln", u"\u65E5\u672C \U0001F600"},
        {u"escapes", u"n", u"\\n is not a line break"},
    };
    IniDocument document;
    for (const auto& c : cases) document.Set(c.section, c.name, c.value);
    IniDocument read = IniDocument::Parse(document.Serialize());
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.name));
        const CString* value = read.Find(c.section, c.name);
        // Stops the test here, as the next line would dereference the null pointer.
        ASSERT_NE(nullptr, value);
        EXPECT_U16_EQ(c.value, value->view());
    }
    // Comparing the whole output also covers the order of sections and names, which the lookups
    // above cannot show.
    EXPECT_EQ(document.Serialize(), read.Serialize());
}

TEST(IniDocument, ReadsHandWrittenFiles) {
    // Both kinds of line ending occur. The unclosed header does not end the section before it, so
    // url_history1 belongs to URL_History, and the byte FF, invalid in UTF-8, is read as a
    // replacement character.
    IniDocument document = IniDocument::Parse(
        "; a comment\r\n"
        "top=level\r\n"
        "\r\n"
        "[URL_History]\r\n"
        "URL_History0=first|\r\n"
        "no equals sign here\r\n"
        "URL_History0=second|\r\n"
        "[unclosed\r\n"
        "url_history1=x\r\n"
        "[Other]\n"
        "value=\xFF\n"
        "last=without newline");
    EXPECT_U16_EQ(u"level", ValueOf(document, u"", u"top"));
    EXPECT_U16_EQ(u"second|", ValueOf(document, u"URL_History", u"URL_History0"))
        << "a name given twice keeps its last value";
    EXPECT_U16_EQ(u"x", ValueOf(document, u"url_history", u"URL_HISTORY1"))
        << "an unclosed section line is skipped; names ignore case";
    EXPECT_U16_EQ(u"\uFFFD", ValueOf(document, u"Other", u"value"));
    EXPECT_U16_EQ(u"without newline", ValueOf(document, u"Other", u"last"));
    EXPECT_EQ(nullptr, document.Find(u"Other", u"missing"));
    EXPECT_EQ(nullptr, document.Find(u"Missing", u"value"));
}

TEST(IniDocument, NamesKeepTheirFirstLettersAndOrder) {
    IniDocument document;
    document.Set(u"Settings", u"LastExpanded", u"Blog");
    document.Set(u"SETTINGS", u"lastexpanded", u"Home");
    document.AddSection(u"Empty");
    // This goes to the existing section although another was added since, so Second is written
    // before the Empty header.
    document.Set(u"Settings", u"Second", u"2");
    EXPECT_EQ("[Settings]\nLastExpanded=Home\nSecond=2\n\n[Empty]\n", document.Serialize());
    EXPECT_TRUE(document.HasSection(u"empty"));
    EXPECT_TRUE(document.Remove(u"settings", u"SECOND"));
    EXPECT_FALSE(document.Remove(u"settings", u"SECOND"));
    EXPECT_EQ("[Settings]\nLastExpanded=Home\n\n[Empty]\n", document.Serialize());
}

}  // namespace
