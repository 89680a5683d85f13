/*
 * Checks how the path of the help document is made from the path of the library, by text
 * replacement alone.
 */
#include "ui/help_file.h"

#include <gtest/gtest.h>

namespace {

// The match heeds case and also changes folder names. The longer .swx64 must go as a whole, since
// replacing .swx inside it would leave .pdf64; a path without a known suffix comes back unchanged.
TEST(HelpDocumentPath, ReplacesTheLibrarySuffixesWhereverTheyStand) {
    const struct {
        const char16_t* library;
        const char16_t* document;
    } cases[] = {
        {u"/opt/sitewright/Dayloom.swx64", u"/opt/sitewright/Dayloom.pdf"},
        {u"/Tools/Calendar.swx", u"/Tools/Calendar.pdf"},
        {u"/Tools/Calendar.uswx", u"/Tools/Calendar.pdf"},
        {u"/a.swx64.d/Calendar.swx64", u"/a.pdf.d/Calendar.pdf"},
        {u"/plugins.swx/Calendar.swx64", u"/plugins.pdf/Calendar.pdf"},
        {u"/Tools/Calendar.SWX64", u"/Tools/Calendar.SWX64"},
        {u"/Tools/Calendar.so", u"/Tools/Calendar.so"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.document), HelpDocumentPath(c.library)) << CString(c.library).ToUtf8();
}

}  // namespace
