/*
 * Checks both directions of ODBC connection text: a value is quoted in braces for writing, and a
 * text is split into attributes, each with its decoded value and the range it was read from.
 */
#include "platform/connect_text.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/text_assertions.h"

namespace {

TEST(OdbcBraced, QuotesTheValueWithClosingBracesDoubled) {
    EXPECT_U16_EQ(u"{/data/events.mdb}", OdbcBraced(u"/data/events.mdb"));
    // One closing brace becomes two and two become four before the final one ends the value; an
    // opening brace and a semicolon need no escape.
    EXPECT_U16_EQ(u"{/a;b}}/c{d}}}}.mdb}", OdbcBraced(u"/a;b}/c{d}}.mdb"));
    EXPECT_U16_EQ(u"{}", OdbcBraced(u""));
}

// Each attribute as key=value|, with the value as written in [brackets] behind it.
std::string Attributes(std::u16string_view text) {
    std::string out;
    // The range covers the raw spelling, braces included, so a value given as {x} is shown as
    // x[{x}].
    for (const ConnectAttribute& a : ParseConnectText(text))
        out += a.key.ToUtf8() + "=" + a.value.ToUtf8() + "[" +
               ToUtf8(text.substr(a.valueBegin, a.valueEnd - a.valueBegin)) + "]|";
    return out;
}

TEST(ParseConnectText, ReadsPlainAndBracedValues) {
    // An unclosed brace takes the rest of the text, semicolons included, and a piece without an
    // equals sign yields no attribute.
    struct Case {
        const char16_t* text;
        const char* attributes;
    } cases[] = {
        {u"DRIVER={Microsoft Access Driver (*.mdb)};DBQ=/x.mdb",
         "DRIVER=Microsoft Access Driver (*.mdb)[{Microsoft Access Driver (*.mdb)}]|"
         "DBQ=/x.mdb[/x.mdb]|"},
        {u"DBQ={/a;b}}c=d.mdb};UID=me;", "DBQ=/a;b}c=d.mdb[{/a;b}}c=d.mdb}]|UID=me[me]|"},
        {u"DBQ=/a;b.mdb", "DBQ=/a[/a]|"},  // unquoted, a ";" ends the value
        {u" dbq ={x} ;PWD=", "dbq=x[{x}]|PWD=[]|"},
        {u"DBQ={never closed;UID=me", "DBQ=never closed;UID=me[{never closed;UID=me]|"},
        {u"junk;DBQ=x", "DBQ=x[x]|"},
        {u"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.attributes, Attributes(c.text)) << ToUtf8(c.text);
}

}  // namespace
