/*
 * Checks the exported functions: two that copy a text into the caller's buffer and the pair that
 * creates and deletes calendars. Both copy functions obey one rule, so their cases run through
 * CheckCopy, which compares the result, the text, its NUL and the unit after it.
 */
#include "core/exports.h"

#include <gtest/gtest.h>

#include <string>

#include "core/extension.h"
#include "tests/support/text_assertions.h"

namespace {

constexpr char16_t kSentinel = u'#';

// An empty text alone would be ambiguous: with maximum 1 a NUL is written, with maximum 0 nothing
// is. The touched flag tells these apart.
struct CopyCase {
    const char* name;
    int maximum;
    std::u16string written;  // what the buffer holds before its NUL; empty and untouched when
    bool touched;            // nothing may be written
    int result;
};

// Buffer of 120 sentinels; checks the text, its NUL and that nothing beyond was written.
void CheckCopy(int (*copy)(char16_t*, int), const CopyCase& c) {
    char16_t buffer[120];
    std::fill(std::begin(buffer), std::end(buffer), kSentinel);
    EXPECT_EQ(c.result, copy(buffer, c.maximum)) << c.name;
    if (!c.touched) {
        EXPECT_EQ(kSentinel, buffer[0]) << c.name;
        return;
    }
    size_t n = c.written.size();
    EXPECT_U16_EQ(c.written, std::u16string_view(buffer, n)) << c.name;
    EXPECT_EQ(u'\0', buffer[n]) << c.name;
    EXPECT_EQ(kSentinel, buffer[n + 1]) << c.name << ": written past the NUL";
}

TEST(Exports, ToolbarTextFollowsTheCopyRule) {
    // The result is the smaller of the text's length and the maximum taken as unsigned. Maximum 8
    // copies all of "Dayloom" and returns 7; maximum 7 cuts it to "Dayloo" and returns 7 too, so
    // the result alone does not reveal a cut.
    const CopyCase cases[] = {
        {"room to spare", 100, u"Dayloom", true, 7},
        {"exact room with the NUL", 8, u"Dayloom", true, 7},
        {"no room for the NUL", 7, u"Dayloo", true, 7},
        {"short buffer", 4, u"Day", true, 4},
        {"one unit: the NUL alone", 1, u"", true, 1},
        {"no room at all", 0, u"", false, 0},
        {"negative maximum compares unsigned", -1, u"", false, 7},
    };
    for (const CopyCase& c : cases) CheckCopy(GetToolbarText, c);
}

TEST(Exports, DescriptionFollowsTheCopyRule) {
    const std::u16string description =
        u"A lightweight yet powerful JavaScript library to create flexible, event calendars.";
    ASSERT_EQ(82u, description.size());
    const CopyCase cases[] = {
        {"room to spare", 100, description, true, 82},
        {"truncated", 10, description.substr(0, 9), true, 10},
    };
    for (const CopyCase& c : cases) CheckCopy(GetDescription, c);
}

TEST(Exports, ObjectsAreCreatedAndDeleted) {
    CSitewrightExtension* calendar = CreateExtensionObject();
    ASSERT_NE(nullptr, calendar);
    EXPECT_EQ(10, calendar->GetVersion());
    EXPECT_EQ(12, calendar->events.GetSize());
    // An object from CreateExtensionObject goes back through its counterpart, not through a plain
    // delete.
    DeleteExtensionObject(calendar);
    DeleteExtensionObject(nullptr);  // ignored
}

}  // namespace
