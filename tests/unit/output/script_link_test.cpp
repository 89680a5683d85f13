/*
 * Checks which links IsScriptLink takes for script: each row of one table pairs a link with the
 * answer it must get, and a single test walks the rows, so a new case is only a new row.
 */
#include "output/script_link.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct LinkCase {
    std::u16string url;
    bool runsScript;
    // May be left out, since a failure also prints the row's index; the empty default gives the
    // message something to stream.
    const char* why = "";
};

// The row of control characters passes its length because it starts with a NUL: built from the
// pointer alone, the string would be empty. The 16 units are 4 leading ones and the 12 of
// "javascript:x".
const LinkCase kLinks[] = {
    {u"javascript:alert(1)", true},
    {u"JavaScript:alert(1)", true, "scheme letters ignore case"},
    {u"JAVASCRIPT:alert(1)", true},
    {u"vbscript:msgbox(1)", true},
    {u"VBScript:msgbox(1)", true},
    {u"data:text/html,<script>alert(1)</script>", true},
    {u"DATA:text/html;base64,PHNjcmlwdD4=", true},
    {u"  javascript:alert(1)", true, "leading blanks are dropped"},
    {std::u16string(u"\0\x01\x1F javascript:x", 16), true, "leading controls are dropped"},
    {u"java\tscript:alert(1)", true, "tabs inside are removed"},
    {u"java\nscr\ript:alert(1)", true, "line breaks inside are removed"},
    {u"javascript\t:alert(1)", true, "tab before the colon"},
    {u"\tdata:,x", true},
    {u"https://www.google.com/", false},
    {u"http://example.com/?q=javascript:alert(1)", false, "the word later in the link"},
    {u"mailto:someone@example.com", false},
    {u"page2.html", false, "relative link"},
    {u"/javascript:alert(1)", false, "a path, not a scheme"},
    {u"./javascript:alert(1)", false},
    {u"javascript", false, "no colon: a relative link"},
    {u"javascript\t", false},
    {u"java script:alert(1)", false, "a blank inside ends the scheme: relative link"},
    {u"java%73cript:alert(1)", false, "schemes are not percent-decoded"},
    {u"\u00A0javascript:alert(1)", false, "a no-break space is not dropped: relative link"},
    {u"jav\u0430script:alert(1)", false, "a Cyrillic letter is no scheme unit"},
    {u"javascripts:alert(1)", false},
    {u"xdata:,x", false},
    {u"", false},
    {u":", false},
};

TEST(IsScriptLink, Table) {
    for (const LinkCase& row : kLinks) {
        // The index is the row's distance from the start of the table, counted from 0; this works
        // because row is a reference into the table and not a copy.
        EXPECT_EQ(row.runsScript, IsScriptLink(row.url))
            << "url index " << (&row - kLinks) << " " << row.why;
    }
}

}  // namespace
