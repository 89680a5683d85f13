/*
 * Checks the texts a record may carry after its ninth field: description, location, category and
 * status, split at the record's separator with a backslash as the escape. The reader is held first
 * to fixed texts and then to what AppendEventDetail writes. After that the details go through
 * whole records, where the fields before them must read as they did.
 */
#include "calendar/event_details.h"

#include <gtest/gtest.h>

#include <string>

#include "calendar/calendar_event.h"
#include "tests/support/text_assertions.h"

namespace {

// Each row a record's text after its ninth field, as a file or the editor keeps it, and the
// details read from it.
TEST(EventDetails, ReadFromTheTextAfterTheNinthField) {
    // A backslash escapes an n, another backslash or the separator. Pairs are taken from the left,
    // so two backslashes and an n give one backslash and a plain n, not a line break.
    const struct {
        const char16_t* details;
        const char16_t* separator;
        std::u16string description, location, category, status;
        const char* why;
    } cases[] = {
        {u"", u"|", u"", u"", u"", u"", "none"},
        {u"Bring a pass|Park|Home|cancelled", u"|", u"Bring a pass", u"Park", u"Home", u"cancelled", ""},
        {u"one\\ntwo|a \\| b|C:\\temp", u"|", u"one\ntwo", u"a | b", u"C:\\temp", u"",
         "a line break, an escaped separator, a backslash before another letter stands for itself"},
        {u"back\\\\n|x\\\\|y", u"|", u"back\\n", u"x\\", u"y", u"",
         "an escaped backslash escapes no more: its n and the separator after it are their own"},
        {u"d;l\\;m;c", u";", u"d", u"l;m", u"c", u"", "a file's separator"},
        {u"d|l", u";", u"d|l", u"", u"", u"", "another file's separator is text"},
        {u"|||x|fifth", u"|", u"", u"", u"", u"x", "a fifth is ignored"},
        {u"ends in\\", u"|", u"ends in\\", u"", u"", u"", "a backslash at the end"},
        {u"a\U0001F4C5b", u"\U0001F4C5", u"a", u"b", u"", u"", "a separator of two units"},
    };
    for (const auto& c : cases) {
        const EventDetailTexts texts = ReadEventDetails(c.details, c.separator);
        EXPECT_U16_EQ(c.description, texts[0]) << c.why;
        EXPECT_U16_EQ(c.location, texts[1]) << c.why;
        EXPECT_U16_EQ(c.category, texts[2]) << c.why;
        EXPECT_U16_EQ(c.status, texts[3]) << c.why;
    }
}

// Whatever a value holds, it reads back as it was from a record written with it; CR LF and a
// lone CR come back as LF.
TEST(EventDetails, WrittenAndReadBackWhole) {
    const std::u16string values[] = {
        u"plain", u"a|b", u"a;b", u"back\\slash", u"\\", u"\\n", u"\\|", u"two\nlines",
        u"\n\nempty lines\n", u"trailing\\", u"|||", u"\U0001F4C5 emoji",
    };
    // The same value needs other escapes under another separator: "a|b" has one to escape under
    // "|" and none under ";".
    for (const char16_t* separator : {u"|", u";", u"\U0001F4C5"}) {
        for (const std::u16string& value : values) {
            std::u16string record;
            AppendEventDetail(record, value, separator);
            record += separator;
            // A second detail shows that the first ended where it should: the last backslash of
            // "trailing\", left unescaped, would swallow the separator and join the two.
            record += u"second";
            const EventDetailTexts texts = ReadEventDetails(record, separator);
            EXPECT_U16_EQ(value, texts[0]) << Visible(record);
            EXPECT_U16_EQ(u"second", texts[1]) << Visible(record);
        }
    }
    std::u16string record;
    AppendEventDetail(record, u"one\r\ntwo\rthree");
    EXPECT_U16_EQ(u"one\ntwo\nthree", ReadEventDetails(record, u"|")[0]);
}

TEST(EventDetails, ARecordGainsNothingWithoutThemAndAnOlderReaderStopsBeforeThem) {
    std::u16string record = u"Match|2027-03-06|15:00||||||";
    const std::u16string nine = record;
    // Details that are all empty add not even a separator.
    AppendEventDetails(record, {});
    EXPECT_EQ(nine, record);
    // The record has eight separators for its nine fields, so the ninth opens the details. The
    // empty location keeps its place, or "Home" would be read as the location; the empty status at
    // the end is left off.
    AppendEventDetails(record, {u"Home game\nbring | pass", u"", u"Home", u""});
    EXPECT_U16_EQ(u"Match|2027-03-06|15:00|||||||Home game\\nbring \\| pass||Home", record);

    const CalendarEvent event = EventOfRecord(record);
    EXPECT_U16_EQ(u"", event.exceptDates) << "the ninth field ends where the details begin";
    EXPECT_U16_EQ(u"Home game\nbring | pass", event.description);
    EXPECT_TRUE(event.location.empty());
    EXPECT_U16_EQ(u"Home", event.category);
    EXPECT_FALSE(event.cancelled);
    // Every reader of seven fields reads the same seven.
    const EventFields seven = SplitEventRecord(nine);
    const EventFields all = SplitEventRecord(record);
    for (size_t i = 0; i < kEventFieldCount; ++i) EXPECT_EQ(seven.fields[i], all.fields[i]);
}

TEST(EventDetails, ACancelledStatusAsSourcesWriteIt) {
    // Case and the blanks around the word do not count and both spellings are taken, but the word
    // must stand alone.
    for (const char16_t* status : {u"cancelled", u"CANCELLED", u" Canceled\t", u"canceled"})
        EXPECT_TRUE(IsCancelledStatus(status)) << Visible(status);
    for (const char16_t* status : {u"", u"confirmed", u"tentative", u"cancel", u"not cancelled",
                                   u"cancelled!", u"yes"})
        EXPECT_FALSE(IsCancelledStatus(status)) << Visible(status);
    // Twelve separators put the word in the thirteenth place, the status, after nine fields and
    // three empty details.
    EXPECT_TRUE(EventOfRecord(u"A|2027-03-06||||||||||| CANCELLED ").cancelled);
    EXPECT_TRUE(EventOfRecord(u"A;2027-03-06;;;;;;;;;;;Canceled", u";").cancelled);
}

}  // namespace
