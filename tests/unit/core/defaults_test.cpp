#include <gtest/gtest.h>

#include "core/extension.h"
#include "platform/local_date.h"
#include "tests/support/text_assertions.h"

namespace {

class FixedDate : public testing::Test {
protected:
    void SetUp() override { SetLocalDateOverride(LocalDate{2024, 3, 5}); }
    void TearDown() override { SetLocalDateOverride(std::nullopt); }
};

TEST_F(FixedDate, NewObjectMovesSamplesIntoTheCurrentMonth) {
    CSitewrightExtension calendar;
    EXPECT_U16_EQ(u"2024-03-12", calendar.initialDate);
    ASSERT_EQ(12, calendar.events.GetSize());
    EXPECT_U16_EQ(u"Meeting|2024-03-12|10:30:00|2024-03-12|12:30:00|#3788d8", calendar.events[5]);
    EXPECT_U16_EQ(u"Click for Google|2024-03-28||||#3788d8|https://www.google.com/", calendar.events[11]);
    EXPECT_EQ(NoSource, calendar.dataSource);
    EXPECT_EQ(1, calendar.breakpointData.GetCount());
    CString value;
    EXPECT_TRUE(calendar.breakpointData.Lookup(u"-1", value));
    EXPECT_U16_EQ(u"10", value);
}

}  // namespace
