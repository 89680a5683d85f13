/*
 * Checks a list of remembered addresses, from typed text to stored values and back.
 * RememberableText trims the text or refuses it, RememberInHistory finds or adds it in a list held
 * in memory, oldest first, and says whether to write, and WriteHistory and ReadHistory carry the
 * list to and from a registry key. There one value holds one entry, its text and an optional
 * attached text joined by a bar, named by the section and an index from 0.
 */
#include "controls/url_history.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_assertions.h"

namespace {

constexpr const char16_t* kSection = u"URL_History";

// Each entry gets an empty attached text, not a missing one; Texts shows it as a bar with nothing
// behind it.
std::vector<HistoryEntry> Urls(std::initializer_list<const char16_t*> texts) {
    std::vector<HistoryEntry> entries;
    for (const char16_t* text : texts) entries.push_back({text, CString()});
    return entries;
}

// Puts a whole list on one line, so order, text and attachment are compared at once: "A|B" has an
// attached text, "a|" an empty one and "x" none.
std::string Texts(const std::vector<HistoryEntry>& entries) {
    std::string out;
    for (const HistoryEntry& entry : entries) {
        if (!out.empty()) out += ", ";
        out += ToUtf8(entry.text.view());
        if (entry.attached) out += "|" + ToUtf8(entry.attached->view());
    }
    return out;
}

TEST(UrlHistory, WhatIsRemembered) {
    const struct {
        const char16_t* typed;
        const char16_t* remembered;  // null: not remembered
        const char* why;
    } cases[] = {
        {u"  https://example.com/  ", u"https://example.com/", "blanks at both ends go"},
        {u"\thttps://example.com/\r\n", u"https://example.com/", "any white space"},
        {u"https://example.com/a b", u"https://example.com/a b", "inner blanks stay"},
        {u"", nullptr, "empty"},
        {u"   ", nullptr, "blanks only"},
        {u"./index.html", nullptr, "a link relative to the site"},
        {u"https://example.com/../x", nullptr, "\"./\" anywhere"},
        {u"http://", nullptr, "the bare prefix"},
        {u" http:// ", nullptr, "the bare prefix, trimmed"},
        {u"HTTP://", u"HTTP://", "the prefix comparison is case-sensitive"},
        {u"Http://", u"Http://", ""},
        {u"https://", u"https://", "only http:// is the bare prefix"},
    };
    for (const auto& c : cases) {
        std::optional<CString> text = RememberableText(c.typed);
        if (c.remembered) {
            ASSERT_TRUE(text) << c.why;
            EXPECT_U16_EQ(c.remembered, text->view()) << c.why;
        } else {
            EXPECT_FALSE(text) << c.why;
        }
    }
}

TEST(UrlHistory, RememberingKeepsOrderCaseAndTheLimit) {
    std::vector<HistoryEntry> entries = Urls({u"https://a.example/", u"https://B.example/"});

    RememberOutcome added = RememberInHistory(entries, u" https://c.example/ ", 16, true);
    EXPECT_EQ(2, added.index) << "the newest entry goes last";
    EXPECT_TRUE(added.write);
    EXPECT_EQ("https://a.example/|, https://B.example/|, https://c.example/|", Texts(entries));

    // The match ignores case, and the stored spelling wins over the typed one. With attached texts
    // in use a found entry still asks for a write, though the list looks the same.
    RememberOutcome found = RememberInHistory(entries, u"HTTPS://b.EXAMPLE/", 16, true);
    EXPECT_EQ(1, found.index);
    EXPECT_TRUE(found.write) << "written again";
    EXPECT_EQ("https://a.example/|, https://B.example/|, https://c.example/|", Texts(entries))
        << "the stored entry keeps its letters";

    std::vector<HistoryEntry> plain = {{u"x", std::nullopt}};
    RememberOutcome same = RememberInHistory(plain, u"X", 16, false);
    EXPECT_EQ(0, same.index);
    EXPECT_FALSE(same.write) << "without attached texts nothing changes and nothing is written";

    // Refused text gives index -1 and leaves the list alone, so a caller must check the index
    // before using it.
    RememberOutcome refused = RememberInHistory(entries, u"./page.html", 16, true);
    EXPECT_EQ(-1, refused.index);
    EXPECT_FALSE(refused.write);
    EXPECT_EQ(3u, entries.size());
}

TEST(UrlHistory, TheOldestGoesWhenTheListIsFull) {
    const struct {
        int stored;
        size_t after;
        const char* why;
    } cases[] = {
        {15, 16, "room for one more"},
        {16, 16, "16 entries: the 17th removes the oldest"},
        {20, 20, "more than 16 read in: one goes, so 20 remain"},
    };
    // One entry at most goes for the one added, so a list read in with 20 stays at 20 instead of
    // shrinking to 16. The new entry is last in each case, at index after - 1.
    for (const auto& c : cases) {
        std::vector<HistoryEntry> entries;
        for (int i = 0; i < c.stored; ++i)
            entries.push_back({CString::FromUtf8("https://" + std::to_string(i) + ".example/"), CString()});
        RememberOutcome outcome = RememberInHistory(entries, u"https://new.example/", 16, true);
        EXPECT_EQ(c.after, entries.size()) << c.why;
        EXPECT_EQ(static_cast<int>(c.after) - 1, outcome.index) << c.why;
        EXPECT_U16_EQ(u"https://new.example/", entries.back().text.view()) << c.why;
        bool full = c.stored >= 16;
        EXPECT_U16_EQ(full ? u"https://1.example/" : u"https://0.example/",
                      entries.front().text.view())
            << c.why;
    }
}

TEST(UrlHistory, StoredValues) {
    const struct {
        const char16_t* value;
        bool keep;
        HistoryEntry entry;
        const char16_t* writtenBack;
    } cases[] = {
        {u"A|B|C", true, {u"A", CString(u"B")}, u"A|B"},
        {u"https://x.example/|", true, {u"https://x.example/", CString()}, u"https://x.example/|"},
        {u"https://x.example/", true, {u"https://x.example/", CString()}, u"https://x.example/|"},
        {u"|B", true, {u"", CString(u"B")}, u"|B"},
        {u"A|B|C", false, {u"A|B|C", std::nullopt}, u"A|B|C"},
    };
    // With keep set, the value splits at the first bar and loses what follows a second, so A|B|C
    // comes back as A|B. A value without a bar gets an empty attached text and is written back
    // with one. With keep unset, bars are ordinary characters.
    for (const auto& c : cases) {
        HistoryEntry entry = ParseHistoryValue(c.value, c.keep);
        EXPECT_EQ(c.entry, entry) << ToUtf8(c.value);
        EXPECT_U16_EQ(c.writtenBack, ComposeHistoryValue(entry).view());
    }
    EXPECT_U16_EQ(u"URL_History0", HistoryValueName(kSection, 0).view());
    EXPECT_U16_EQ(u"URL_History15", HistoryValueName(kSection, 15).view());
}

// A registry section of its own for each test.
class StoredHistory : public testing::Test {
protected:
    void SetUp() override {
        // Runs once the members are built, so config_ is in place before the key is created; a
        // failure here skips the test body.
        ASSERT_EQ(ERROR_SUCCESS, key_.CreateKey(HKEY_CURRENT_USER,
                                                u"Software\\Sitewright\\swhost\\URL_History"));
    }
    void Store(int index, const CString& value) {
        key_.WriteString(value, HistoryValueName(kSection, index));
    }
    // The order of these members matters: config_ needs temp_'s path, and at the end key_ goes
    // before both.
    TempFolder temp_;
    ScopedEnv config_{"XDG_CONFIG_HOME", temp_.str()};
    CRegKeyEx key_;
};

TEST_F(StoredHistory, ReadingStopsAtAGapAnEmptyValueOrAValueTooLong) {
    const CString long259(u'x', 259);
    const CString long260(u'y', 260);
    const struct {
        // Indexes are read from 0 up and the first unusable one ends the list, so c at index 2 is
        // lost behind an empty or too long value.
        std::vector<std::pair<int, CString>> values;
        std::string expected;
        const char* why;
    } cases[] = {
        {{{0, u"a"}, {1, u"b"}, {2, u"c"}, {4, u"e"}}, "a|, b|, c|", "index 3 missing"},
        {{{0, u"a"}, {1, u""}, {2, u"c"}}, "a|", "an empty value ends it"},
        {{{0, u"a"}, {1, long259}, {2, u"c"}}, "a|, " + std::string(259, 'x') + "|, c|",
         "259 characters fit"},
        {{{0, u"a"}, {1, long260}, {2, u"c"}}, "a|", "260 characters do not"},
        {{{0, u"A|B|C"}}, "A|B", "the part after the second bar is dropped"},
        {{}, "", "no values"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        CString section;
        // The cases share one key and nothing is deleted between them, so each has a section of
        // its own: case 1 writes Case1_0, Case1_1 and Case1_2.
        section.Format(u"Case%d_", static_cast<int>(i));
        for (const auto& [index, value] : cases[i].values)
            key_.WriteString(value, HistoryValueName(section, index));
        EXPECT_EQ(cases[i].expected, Texts(ReadHistory(key_, section, true))) << cases[i].why;
    }
}

TEST_F(StoredHistory, WritingRewritesEveryEntryFromTheFirst) {
    Store(0, u"old0");
    Store(1, u"old1");
    Store(2, u"old2");
    // Two entries overwrite values 0 and 1. Value 2 is not deleted, so the next read runs on into
    // it, and old2, stored without a bar, comes back with an empty attached text.
    WriteHistory(key_, kSection, {{u"A", CString(u"B")}, {u"c", CString()}});
    EXPECT_EQ("A|B, c|, old2|", Texts(ReadHistory(key_, kSection, true)))
        << "values beyond the list are left alone";
}

}  // namespace
