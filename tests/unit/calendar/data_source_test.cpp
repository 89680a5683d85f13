#include "calendar/data_source.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// What every place that walks the table relies on; what each source does is held by the tests
// of the page's script, the published files, the General page and the report.
TEST(DataSources, AreNumberedInOrderAndEachNamedOnce) {
    std::set<std::string> names;
    int expected = 0;
    for (const DataSourceRow& source : DataSources()) {
        SCOPED_TRACE(source.name);
        EXPECT_EQ(expected++, source.number) << "a project stores the number: rows keep theirs";
        EXPECT_TRUE(names.insert(source.name).second);
        EXPECT_EQ(&source, FindDataSource(source.number));
        // Known when the page is made: the page holds them, so they are none the server reads.
        EXPECT_EQ(source.eventsKnown, !ReadsOnServer(source) && source.events != EventsPart::Feed);
        // A file the designer picks has its kind in the picker's filter.
        if (source.settings & kLocalFile) {
            EXPECT_NE(std::u16string_view(source.filter).find(source.pattern),
                      std::u16string_view::npos);
        }
        EXPECT_NE((source.settings & kLocalFile) != 0 || (source.settings & kOnlineFile) != 0,
                  source.file == nullptr);
    }
    EXPECT_EQ(8, expected);
    EXPECT_EQ(nullptr, FindDataSource(-1));
    EXPECT_EQ(nullptr, FindDataSource(8));
}

}  // namespace
