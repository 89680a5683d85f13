#include "ui/date_entry.h"

#include <gtest/gtest.h>

namespace {

TEST(DateEntry, OtherFormsOfADateAreNamedWithTheirIsoForm) {
    const struct {
        const char* typed;
        bool reads;
        const char* suggestion;
        const char* problem = "";  // a part of the problem, when it says more
    } cases[] = {
        {"", true, ""},
        {"2026-12-31", true, ""},
        {" 2026-12-31 ", true, ""},
        {"2026-12-31T18:00", true, ""},  // a time after the date is the box's own
        {"31/12/2026", false, "2026-12-31"},
        {"12/31/2026", false, "2026-12-31"},  // only the month-first reading is a date
        {"31.12.2026", false, "2026-12-31"},
        {"4.3.2026", false, "2026-03-04"},  // dotted: the day first
        {"03/04/2026", false, "", "could be 3 April (2026-04-03) or 4 March (2026-03-04)"},
        {"04/04/2026", false, "2026-04-04"},  // both readings are the same day
        {"2026-3-4", false, "2026-03-04"},
        {"2026/03/04", false, "2026-03-04"},
        {"20261231", false, "2026-12-31"},
        {"2026-02-30", false, "", "February 2026 has no day 30"},
        {"31/12/26", false, "", "year needs four digits"},
        {"31/13/2026", false, ""},
        {"next Friday", false, ""},
        {"2026-12", false, ""},
        {"31/12-2026", false, ""},  // two separators
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const DateEntryCheck check = CheckDateEntry(c.typed);
        EXPECT_EQ(c.reads, check.reads);
        EXPECT_EQ(c.suggestion, check.suggestion);
        EXPECT_NE(std::string::npos, check.problem.find(c.problem)) << check.problem;
    }
}

}  // namespace
