/*
 * Checks that WindowPartPath replaces the last extension of the file name with .gui.so, or appends
 * it when the name has none, and leaves the folder untouched.
 */
#include "module/window_part.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowPart, LiesBesideTheLibraryUnderItsName) {
    const struct {
        const char16_t* library;
        const char16_t* part;
    } cases[] = {
        {u"/opt/site/Dayloom.swx64", u"/opt/site/Dayloom.gui.so"},
        {u"/opt/site.d/Dayloom", u"/opt/site.d/Dayloom.gui.so"},  // a dot in a folder only
        {u"/opt/Calendar.v2.swx64", u"/opt/Calendar.v2.gui.so"},
        {u"Dayloom.swx64", u"Dayloom.gui.so"},
    };
    for (const auto& c : cases) EXPECT_EQ(CString(c.part), WindowPartPath(c.library));
}

}  // namespace
