#include "calendar/event_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/extension.h"
#include "tests/support/text_assertions.h"

namespace {

// One split gives each field as ExtractField gives it, field by field, for records of every
// shape; and it holds views into the record, not copies.
TEST(EventRecord, OneSplitGivesWhatExtractFieldGivesEachField) {
    const std::u16string records[] = {
        u"Meeting|2024-03-12|10:30:00|2024-03-12|12:30:00|#3788d8|https://example.org/",
        u"All Day Event|2024-03-01||||#3788d8",  // six fields
        u"Lunch|2024-03-12",
        u"Lunch",
        u"",
        u"||||||",
        u"A|b|c|d|e|f|g|FREQ=DAILY",  // a rule
        u"A|b|c|d|e|f|g|FREQ=DAILY|2024-03-02,2024-03-04|beyond the ninth",
        std::u16string(u"Cut|2024-03-01\0|hidden", 22),  // the record ends at its NUL
        u"|starts empty",
    };
    for (const std::u16string& record : records) {
        const EventFields split = SplitEventRecord(record);
        const std::string shown = Visible(record);
        size_t present = 0;
        for (size_t i = 0; i < kEventRecordFieldCount; ++i) {
            CString field;
            if (ExtractField(record.c_str(), static_cast<int>(i), u'|', field)) present = i + 1;
            EXPECT_U16_EQ(field.view(), split.fields[i]) << shown << ", field " << i;
            if (!split.fields[i].empty()) {
                EXPECT_GE(split.fields[i].data(), record.data()) << shown;
                EXPECT_LE(split.fields[i].data() + split.fields[i].size(),
                          record.data() + record.size())
                    << shown;
            }
        }
        EXPECT_EQ(present, split.present) << shown;
    }
}

TEST(EventRecord, SplitsAtTheSeparatorItIsGiven) {
    struct Case {
        const char16_t* record;
        const char16_t* separator;
        const char16_t* title;
        const char16_t* startTime;
    } cases[] = {
        {u"Team;2024-03-12;10:30:00", u";", u"Team", u"10:30:00"},
        {u"Team,2024-03-12,10:30:00", u",", u"Team", u"10:30:00"},
        {u"Team|2024-03-12|10:30:00", u";", u"Team|2024-03-12|10:30:00", u""},
        // a separator outside the basic plane is one character of two units
        {u"Team\U0001F4C5"
         "2024-03-12\U0001F4C5"
         "09:00:00",
         u"\U0001F4C5", u"Team", u"09:00:00"},
        {u"Team|2024-03-12|10:30:00", u"", u"Team|2024-03-12|10:30:00", u""},
    };
    for (const Case& c : cases) {
        const EventFields split = SplitEventRecord(c.record, c.separator);
        EXPECT_U16_EQ(c.title, split[EventField::Title]) << Visible(c.record);
        EXPECT_U16_EQ(c.startTime, split[EventField::StartTime]) << Visible(c.record);
    }
}

// The split looks at 64 units at a time, then at 8: separators and NULs on either side of each
// 64th and 8th unit, in records of every length around them, still split as ExtractField does.
TEST(EventRecord, LongRecordsSplitAsExtractFieldDoes) {
    for (size_t length = 1; length <= 140; ++length) {
        for (size_t step : {9, 21, 64}) {
            for (char16_t end : {u'|', u'\0'}) {
                std::u16string record(length, u'x');
                for (size_t at = step - 1; at < length; at += step) record[at] = u'|';
                record[length - 1] = end;
                const EventFields split = SplitEventRecord(record);
                size_t present = 0;
                for (size_t i = 0; i < kEventRecordFieldCount; ++i) {
                    CString field;
                    if (ExtractField(record.c_str(), static_cast<int>(i), u'|', field))
                        present = i + 1;
                    ASSERT_EQ(Visible(field.view()), Visible(split.fields[i]))
                        << length << " units, a separator every " << step << ", field " << i;
                }
                ASSERT_EQ(present, split.present) << length << " units, every " << step;
            }
        }
    }
}

// Records split once and kept give each pass the fields, the details and the separator of
// a split made anew: records of every shape, one too long to keep, and a separator of two
// units, which is split anew each time.
TEST(EventRecord, KeptSplitsGiveWhatASplitGives) {
    struct Case {
        std::u16string separator;
        std::vector<std::u16string> records;
    } cases[] = {
        {u"|",
         {u"Meeting|2024-03-12|10:30:00|2024-03-12|12:30:00|#3788d8|https://example.org/",
          u"All Day Event|2024-03-01||||#3788d8", u"Lunch", u"", u"||||||",
          u"A|b|c|d|e|f|g|FREQ=DAILY|2024-03-02|Desc|Hall|Music|cancelled",
          std::u16string(u"Cut|2024-03-01\0|hidden", 22),
          std::u16string(70000, u'x') + u"|2024-03-01"}},
        {u";", {u"Team;2024-03-12;10:30:00", u"Team|2024-03-12"}},
        {u"\U0001F4C5", {u"Team\U0001F4C5" "2024-03-12"}},
    };
    for (const Case& c : cases) {
        std::vector<std::u16string_view> views(c.records.begin(), c.records.end());
        const std::vector<EventFieldMarks> marks = MarkEventRecords(views, c.separator);
        const SplitRecords splits{views, c.separator, marks};
        ASSERT_EQ(views.size(), splits.size());
        for (size_t i = 0; i < views.size(); ++i) {
            const EventFields kept = splits(i);
            const EventFields fresh = SplitEventRecord(views[i], c.separator);
            const std::string shown = Visible(views[i].substr(0, 80));
            EXPECT_EQ(views[i].size() <= 0xFFFF && c.separator.size() == 1,
                      i < marks.size() && marks[i].kept)
                << shown;
            for (size_t k = 0; k < kEventRecordFieldCount; ++k)
                EXPECT_U16_EQ(fresh.fields[k], kept.fields[k]) << shown << ", field " << k;
            EXPECT_U16_EQ(fresh.details, kept.details) << shown;
            EXPECT_U16_EQ(fresh.separator(), kept.separator()) << shown;
            EXPECT_EQ(fresh.present, kept.present) << shown;
        }
    }
}

}  // namespace
