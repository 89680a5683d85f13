/*
 * Feeds ReadCategoryColors settings made of NAME=COLOUR entries split at "|" and compares both
 * halves of the result: the colours taken and the problems told. A bad entry costs only itself,
 * and reading goes on with the next one. An empty setting or an empty entry gives neither a colour
 * nor a problem.
 */
#include "calendar/category_colors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cstring.h"

namespace {

// Joins each pair again, so a row's expectation is plain text; " Home = red " must arrive here as
// "Home=red", already trimmed.
std::vector<std::string> Entries(const CategoryColors& read) {
    std::vector<std::string> entries;
    for (const CategoryColor& entry : read.colors)
        entries.push_back(ToUtf8(entry.name) + "=" + ToUtf8(entry.color));
    return entries;
}

TEST(CategoryColors, EntriesAndWhatIsLeftOut) {
    // The first entry of a name wins: of "Home=red|Home=blue" red stays and the second is
    // reported.
    const struct {
        const char16_t* setting;
        std::vector<std::string> colors;
        std::vector<std::string> problems;
    } cases[] = {
        {u"", {}, {}},
        {u"Home=#D83737|Away=#3788d8", {"Home=#D83737", "Away=#3788d8"}, {}},
        {u" Home = red | | Away=rgb(0 0 255) |", {"Home=red", "Away=rgb(0 0 255)"}, {}},
        // the last "=" ends the name: a colour holds none
        {u"A=B=teal", {"A=B=teal"}, {}},
        {u"Home", {}, {"'Home' is no NAME=COLOUR entry"}},
        {u"=red", {}, {"'=red' names no category"}},
        {u"Home=nocolour|Away=#12345G",
         {},
         {"'Home=nocolour': 'nocolour' is no colour the browser takes",
          "'Away=#12345G': '#12345G' is no colour the browser takes"}},
        {u"Home=red|Home=blue", {"Home=red"}, {"'Home=blue': the category 'Home' has a colour before it"}},
        {u"Home=red;background:url(x)", {}, {"'Home=red;background:url(x)': 'red;background:url(x)' is no colour the browser takes"}},
    };
    for (const auto& c : cases) {
        const CategoryColors read = ReadCategoryColors(c.setting);
        EXPECT_EQ(c.colors, Entries(read)) << ToUtf8(c.setting);
        EXPECT_EQ(c.problems, read.problems) << ToUtf8(c.setting);
    }
}

}  // namespace
