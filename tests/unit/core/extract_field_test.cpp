/*
 * Checks that ExtractField finds the field at a zero-based index and reports whether it exists. A
 * text with n separators has n + 1 fields, so an empty text still has field 0.
 */
#include <gtest/gtest.h>

#include "core/extension.h"
#include "tests/support/text_assertions.h"

namespace {

TEST(ExtractField, SplitsAtTheSeparator) {
    struct Case {
        const char16_t* text;
        int index;
        char16_t separator;
        bool exists;
        const char16_t* field;
    };
    const Case cases[] = {
        {u"a|b", 0, u'|', true, u"a"},  {u"a|b", 1, u'|', true, u"b"},
        {u"a|b", 2, u'|', false, u""},  {u"a||c", 1, u'|', true, u""},
        {u"a||c", 2, u'|', true, u"c"}, {u"abc", 0, u'|', true, u"abc"},
        {u"", 0, u'|', true, u""},      {u"", 1, u'|', false, u""},
        {u"a|", 1, u'|', true, u""},  // a trailing separator opens an empty last field
        {u"|", 0, u'|', true, u""},     {u"a;b|c", 1, u';', true, u"b|c"},
        {u"a|b", -1, u'|', false, u""}, {u"Lunch|2024-03-12", 6, u'|', false, u""},
    };
    for (const Case& c : cases) {
        // Starts with other text to show that a missing field empties the output and does not
        // leave the previous value.
        CString field(u"stale");
        EXPECT_EQ(c.exists, ExtractField(c.text, c.index, c.separator, field))
            << ToUtf8(c.text) << " #" << c.index;
        EXPECT_U16_EQ(c.field, field) << ToUtf8(c.text) << " #" << c.index;
    }
}

}  // namespace
