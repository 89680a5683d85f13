/*
 * Checks that the embedded calendar scripts can be found by name and arrive unchanged. Exact
 * sizes, a version text and line endings serve as evidence, so replacing a bundle means updating
 * these numbers.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "resources/resource_table.h"

namespace {

// A view onto the resource bytes, without a copy or a terminating zero, so its length must come
// from the span.
std::string_view Text(std::span<const unsigned char> data) {
    return {reinterpret_cast<const char*>(data.data()), data.size()};
}

// The published files are named in lower case; the table holds upper-case names.
TEST(ScriptResources, BundlesAreFoundByTheirFileNames) {
    bool found = false;
    auto bundle = Text(FindResourceData(RT_JS, u"fullcalendar.min.js", &found));
    ASSERT_TRUE(found);
    EXPECT_EQ(280188u, bundle.size());
    EXPECT_NE(std::string_view::npos, bundle.find("FullCalendar Standard Bundle v6.1.4"));

    auto locales = Text(FindResourceData(RT_JS, u"fullcalendar-locales.min.js", &found));
    ASSERT_TRUE(found);
    EXPECT_EQ(25702u, locales.size());
}

TEST(ScriptResources, LocalesBundleEndsEveryLineWithCrLf) {
    // No found flag is passed here, so the check for empty data takes its place; without it the
    // loop would simply not run.
    auto locales = Text(FindResourceData(RT_JS, u"FULLCALENDAR-LOCALES.MIN.JS"));
    ASSERT_FALSE(locales.empty());
    int lines = 0;
    for (size_t i = 0; i < locales.size(); ++i) {
        if (locales[i] != '\n') continue;
        // Guards the look back at i - 1, which would wrap around if the first byte were a line
        // feed.
        ASSERT_GT(i, 0u);
        EXPECT_EQ('\r', locales[i - 1]) << "bare LF at byte " << i;
        ++lines;
    }
    EXPECT_EQ(5, lines);
    EXPECT_NE(std::string_view::npos, locales.find("code:\"de\""));
}

}  // namespace
