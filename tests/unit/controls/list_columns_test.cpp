/*
 * Checks how wanted column widths are fitted into a limited space: narrow columns keep their width
 * and the widest are cut to a common one.
 */
#include "controls/list_columns.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

// With two wide columns, 270 less the narrow 40 and 30 leaves 200, so 200 and 150 become 100 each.
// The minimum of 10 wins over the space: two columns in 8 pixels still take 20.
TEST(FitColumnWidths, TheWidestColumnsGiveWayFirst) {
    const struct {
        const char* what;
        std::vector<int> wanted;
        int available;
        std::vector<int> widths;
    } cases[] = {
        {"fits: as wanted", {40, 60, 30}, 200, {40, 60, 30}},
        {"exactly fits", {40, 60, 30}, 130, {40, 60, 30}},
        {"one wide column is cut", {40, 200, 30}, 170, {40, 100, 30}},
        {"two wide columns share the rest", {40, 200, 150, 30}, 270, {40, 100, 100, 30}},
        {"an odd pixel goes to the leftmost cut column", {40, 200, 150}, 241, {40, 101, 100}},
        {"every column cut alike", {100, 100, 100}, 150, {50, 50, 50}},
        {"never below the minimum", {100, 100}, 8, {10, 10}},
        {"a column narrower than the minimum gets it", {2, 50}, 200, {10, 50}},
        {"no columns", {}, 100, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<int> widths = FitColumnWidths(c.wanted, c.available);
        EXPECT_EQ(c.widths, widths);
    }
}

TEST(FitColumnWidths, TheSevenEventColumnsFillTheListExactly) {
    // Name, dates, times, colour and a long URL, as the sample events want them.
    const std::vector<int> wanted = {118, 78, 78, 78, 78, 68, 260};
    // The seven want 758 together, so each of these widths forces a cut. At 437 an even share is
    // 62 with 3 pixels over, which must be handed out for the sum to match.
    for (int available : {400, 437, 500, 600}) {
        const std::vector<int> widths = FitColumnWidths(wanted, available);
        EXPECT_EQ(available, std::accumulate(widths.begin(), widths.end(), 0)) << available;
    }
}

}  // namespace
