/*
 * Builds WebGlue objects from small marker texts, writes them with one shared set of values and
 * switches, and compares the UTF-16 page with the text expected. Problem() can be asked without a
 * Write; an empty text there means that the markers are sound. The last test asks the same of each
 * file that DayloomWebFiles() lists, so an embedded file with a marker fault fails here too.
 */
#include "resources/web_glue.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/text_assertions.h"

namespace {

// The three spaces and the CR LF belong to the value `lines` itself. Its marker is indented by six
// spaces in the case that uses it, yet the page shows three: the marker's whole line is replaced,
// indentation and line end included.
const WebValue kValues[] = {
    {u"name", u"Ann"},
    {u"lines", u"   one;\r\n   two;\r\n"},
};
const WebSwitch kSwitches[] = {{u"yes", true}, {u"no", false}};

struct GlueCase {
    const char* what;
    // UTF-8 bytes, while `page` is UTF-16: C3 A9 here becomes the one unit 00E9 there.
    std::string file;
    std::u16string page;
};

const GlueCase kCases[] = {
    {"line ends become CR LF, a CR LF stays one", "a\nb\r\nc\n", u"a\r\nb\r\nc\r\n"},
    {"the lines before the begin marker are left out", "<?php\n// about\n/*@begin@*/\nx\n",
     u"x\r\n"},
    {"a begin marker inside a line is no begin", "a /*@begin@*/\nb\n", u"a \r\nb\r\n"},
    {"a value inside a line, and inside a string", "f('/*@name@*/', /*@name@*/);\n",
     u"f('Ann', Ann);\r\n"},
    {"a value alone on its line brings its own lines", "a\n      /*@lines@*/\nb\n",
     u"a\r\n   one;\r\n   two;\r\nb\r\n"},
    {"a value not given is empty, its line gone", "a\n   /*@missing@*/\nb /*@missing@*/c\n",
     u"a\r\nb c\r\n"},
    {"a switch that is on", "a\n  /*@if yes@*/\nb\n  /*@else@*/\nc\n  /*@end@*/\nd\n",
     u"a\r\nb\r\nd\r\n"},
    {"a switch that is off, or not given",
     "/*@if no@*/\nb\n/*@else@*/\nc\n/*@end@*/\n/*@if other@*/\ne\n/*@end@*/\n", u"c\r\n"},
    {"an if inside one that is off writes nothing",
     "/*@if no@*/\n/*@if yes@*/\nb\n/*@end@*/\n/*@end@*/\nd\n", u"d\r\n"},
    {"an if inside one that is on follows its own switch",
     "/*@if yes@*/\n/*@if no@*/\nb\n/*@else@*/\nc\n/*@end@*/\n/*@end@*/\n", u"c\r\n"},
    {"the last line may lack its line end", "a\n/*@if yes@*/\nb\n/*@end@*/", u"a\r\nb\r\n"},
    {"text that only looks like a marker", "/* @name@ */ /*@name\n", u"/* @name@ */ /*@name\r\n"},
    {"UTF-8 is read as such", "caf\xC3\xA9 \xE2\x82\xAC\n", u"caf\u00E9 \u20AC\r\n"},
};

TEST(WebGlue, WritesTheFileWithItsValuesAndSwitches) {
    for (const GlueCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const WebGlue glue(c.file);
        EXPECT_EQ("", glue.Problem());
        CString page;
        glue.Write(page, kValues, kSwitches);
        EXPECT_U16_EQ(c.page, page.view());
    }
}

TEST(WebGlue, WritesThePartBeforeOrAfterAValueMarker) {
    // The writer puts its own text at the marker: a page's events, for one.
    const WebGlue glue("a /*@name@*/\n/*@if yes@*/\nb\n   /*@events@*/\nc\n/*@end@*/\nd\n");
    CString before, after;
    // The fifth argument stops the writing at the named marker, the fourth starts it there. The
    // marker stands inside an if that is on, so the second call begins within that block and must
    // still accept the end marker that follows.
    glue.Write(before, kValues, kSwitches, {}, u"events");
    glue.Write(after, kValues, kSwitches, u"events");
    EXPECT_U16_EQ(u"a Ann\r\nb\r\n", before.view());
    EXPECT_U16_EQ(u"c\r\nd\r\n", after.view());
}

TEST(WebGlue, NamesTheFirstFaultOfItsMarkers) {
    const std::pair<const char*, const char*> kFaults[] = {
        {"x /*@if yes@*/\n/*@end@*/\n", "the marker if yes is not alone on its line"},
        {"/*@if yes@*/\n/*@end@*/ x\n", "the marker end is not alone on its line"},
        {"/*@end@*/\n", "an end marker without its if"},
        {"/*@else@*/\n", "an else marker without its if"},
        {"/*@if yes@*/\nb\n", "an if marker without its end"},
    };
    for (const auto& [file, problem] : kFaults) EXPECT_EQ(problem, WebGlue(file).Problem()) << file;
}

TEST(WebGlue, EveryEmbeddedFileIsFoundAndItsMarkersAreSound) {
    // With an empty list the loop below would pass without checking a file.
    ASSERT_FALSE(DayloomWebFiles().empty());
    for (const ResourceEntry& file : DayloomWebFiles()) {
        const WebGlue& glue = WebGlue::File(file.name);
        EXPECT_EQ("", glue.Problem()) << ToUtf8(file.name);
        CString page;
        // Without values and switches a value marker writes nothing and an if counts as off, so a
        // file needs text outside such blocks, or in an else, to give a page that is not empty.
        glue.Write(page);
        EXPECT_FALSE(page.IsEmpty()) << ToUtf8(file.name);
        // A file's page text is its own: whatever opens PHP or says what it is for stays out.
        EXPECT_EQ(std::u16string_view::npos, page.view().find(u"/*@begin@*/")) << ToUtf8(file.name);
    }
    EXPECT_EQ("no such file among the embedded web files",
              WebGlue::File(u"php/none.php").Problem());
}

}  // namespace
