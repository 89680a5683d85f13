/*
 * Reads tables of an Access file through the ODBC driver and checks the semicolon lines that come
 * out. ReadAccessRows returns 1 or 0, appends its lines to the list it is given and reports a
 * failure as a message, which MessageCapture holds for the checks. For cases the file alone does
 * not give, a test copies the driver's function table, replaces entries and puts it in place with
 * ScopedOdbcApi before it reads. The replacements capture nothing and share their data through
 * static variables. The last two tests call the text helpers alone and need no driver.
 */
#include "output/access_rows.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "calendar/calendar_event.h"
#include "platform/odbc_api.h"
#include "tests/support/message_capture.h"
#include "tests/support/private_odbc_driver.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_assertions.h"

namespace {

std::vector<std::string> Utf8Lines(const CStringArray& lines) {
    std::vector<std::string> out;
    for (const CString& line : lines) out.push_back(line.ToUtf8());
    return out;
}

CString Fixture(const char* name) { return CString::FromUtf8(AccessFixturesDir() + "/" + name); }

struct TableCase {
    const char* table;
    std::vector<std::string> expected;
    const char* why;
    // gtest finds this by the argument's type and prints the table's name in place of the raw
    // bytes of the struct.
    friend void PrintTo(const TableCase& c, std::ostream* os) { *os << c.table; }
};

class AccessTables : public testing::TestWithParam<TableCase> {};

TEST_P(AccessTables, RowsBecomeSemicolonLines) {
    REQUIRE_ACCESS_DRIVER();
    MessageCapture messages;
    CStringArray lines;
    CString table = CString::FromUtf8(GetParam().table);
    EXPECT_EQ(1, ReadAccessRows(Fixture("events.mdb"), table, lines));
    EXPECT_EQ(GetParam().expected, Utf8Lines(lines)) << GetParam().why;
    EXPECT_TRUE(messages.shown().empty());
}

// An empty field between filled ones keeps its place: Conference has no times, so its line has
// ";;" twice, while its missing link at the end leaves nothing.
INSTANTIATE_TEST_SUITE_P(
    EventsMdb, AccessTables,
    testing::Values(
        TableCase{"Events",
                  {"Team Meeting;2024-03-12;10:30:00;2024-03-12;12:30:00;#3788d8;"
                   "https://example.org/meeting",
                   "Conference;2024-03-11;;2024-03-14;;#ff0000", "All Day;2024-03-01",
                   "Caf\u00e9 M\u00fcller;2024-03-20;18:00:00;;;#00aa00;./cafe.html",
                   "Lunch;2024-03-12;12:00:00"},
                  "the ID column is skipped; NULL and empty values leave no trailing ';'"},
        TableCase{
            "Team Events", {"Stand-up;2024-03-13;09:00:00"}, "a name with a space must be quoted"},
        TableCase{"Tags", {"", ""}, "a table of one column gives an empty line per row"},
        TableCase{"Semicolons",
                  {"Trailing;2024-03-05;ends with"},
                  "a value's own trailing ';' goes with the separators"},
        TableCase{
            "Typed",
            {"Typed Meeting;2024-03-12;10:30:00;2024-03-12;12:30:00", "Typed All Day;2024-03-15"},
            "date/time columns take the event forms"}),
    [](const auto& p) {
        // gtest allows letters, digits and underscores in these names, so "Team Events" becomes
        // "TeamEvents"; two tables must not become equal this way.
        std::string name = p.param.table;
        std::erase(name, ' ');
        return name;
    });

// A table with the columns after the nine (the Events table, with six more columns served in
// its driver's place): the details escaped for the row's ";", whatever they hold; empty ones
// at the end left out as empty fields are, the nine fields' separators kept before them.
TEST(ReadAccessRows, TheColumnsAfterTheNineAreTheDetails) {
    REQUIRE_ACCESS_DRIVER();
    // The first two fill up the nine fields, as the table gives seven after its ID; the third is
    // then field 10, the description, and the fourth the location. The last two are the empty ones
    // at the end.
    static const std::u16string kExtra[] = {u"", u"", u"Home game; bring\r\nyour pass",
                                            u"C:\\temp;", u"", u""};
    // Set when the columns are counted and needed by the two functions below, so the count has to
    // be asked for first.
    static SQLSMALLINT realCount;
    OdbcApi api = RealOdbcApi();
    api.numResultCols = [](SQLHSTMT stmt, SQLSMALLINT* count) -> SQLRETURN {
        // Goes to the real driver's table; through the replaced entry it would call itself.
        const SQLRETURN rc = RealOdbcApi().numResultCols(stmt, count);
        realCount = *count;
        *count += 6;
        return rc;
    };
    api.describeCol = [](SQLHSTMT stmt, SQLUSMALLINT column, SQLWCHAR* name, SQLSMALLINT room,
                         SQLSMALLINT* length, SQLSMALLINT* type, SQLULEN* size,
                         SQLSMALLINT* digits, SQLSMALLINT* nullable) -> SQLRETURN {
        if (column <= realCount)
            return RealOdbcApi().describeCol(stmt, column, name, room, length, type, size, digits,
                                            nullable);
        *length = 0;
        *type = SQL_WVARCHAR;
        *size = 255;
        *digits = 0;
        *nullable = SQL_NULLABLE;
        return SQL_SUCCESS;
    };
    api.getData = [](SQLHSTMT stmt, SQLUSMALLINT column, SQLSMALLINT type, SQLPOINTER buffer,
                     SQLLEN length, SQLLEN* indicator) -> SQLRETURN {
        if (column <= realCount)
            return RealOdbcApi().getData(stmt, column, type, buffer, length, indicator);
        // ODBC counts columns from 1, so with eight real columns, column 9 is kExtra[0].
        const std::u16string& text = kExtra[column - realCount - 1];
        auto* out = static_cast<SQLWCHAR*>(buffer);
        std::copy(text.begin(), text.end(), out);
        // The indicator gives the length in bytes without this end mark, two for each UTF-16 unit;
        // an empty text gives 0, which is an empty value and not NULL.
        out[text.size()] = 0;
        *indicator = static_cast<SQLLEN>(text.size() * 2);
        return SQL_SUCCESS;
    };
    ScopedOdbcApi pieces(api);
    CStringArray lines;
    EXPECT_EQ(1, ReadAccessRows(Fixture("events.mdb"), u"Events", lines));
    ASSERT_EQ(5, lines.GetSize());
    EXPECT_EQ("All Day;2024-03-01;;;;;;;;Home game\\; bring\\nyour pass;C:\\\\temp\\;",
              lines[2].ToUtf8());
    // Reading the line back undoes the escapes, but CR LF had become one line break in the row and
    // comes back as "\n" alone.
    const CalendarEvent event = EventOfRecord(lines[2].view(), u";");
    EXPECT_EQ(u"Home game; bring\nyour pass", event.description);
    EXPECT_EQ(u"C:\\temp;", event.location);
}

TEST(ReadAccessRows, AppendsAfterWhatTheListHolds) {
    REQUIRE_ACCESS_DRIVER();
    CStringArray lines;
    lines.Add(u"kept");
    EXPECT_EQ(1, ReadAccessRows(Fixture("events.mdb"), u"Holidays", lines));
    // The extra parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ((std::vector<std::string>{"kept", "Spring Break;2024-03-25", "Easter;2024-03-31"}),
              Utf8Lines(lines));
}

TEST(ReadAccessRows, MissingTableShowsTheDriversMessage) {
    REQUIRE_ACCESS_DRIVER();
    MessageCapture messages;
    CStringArray lines;
    EXPECT_EQ(0, ReadAccessRows(Fixture("events.mdb"), u"No Such Table", lines));
    EXPECT_TRUE(lines.IsEmpty());
    // Asserted, since the next lines index the first message.
    ASSERT_EQ(1u, messages.shown().size());
    EXPECT_EQ(MB_ICONEXCLAMATION, messages.shown()[0].type);
    EXPECT_EQ("Couldn't parse SQL", messages.shown()[0].text);
}

TEST(ReadAccessRows, MissingFileShowsAMessageNamingIt) {
    REQUIRE_ACCESS_DRIVER();
    MessageCapture messages;
    CStringArray lines;
    EXPECT_EQ(0, ReadAccessRows(u"/nonexistent/dayloom.mdb", u"Events", lines));
    EXPECT_TRUE(lines.IsEmpty());
    ASSERT_EQ(1u, messages.shown().size());
    EXPECT_EQ(MB_ICONEXCLAMATION, messages.shown()[0].type);
    EXPECT_NE(std::string::npos, messages.shown()[0].text.find("/nonexistent/dayloom.mdb"))
        << messages.shown()[0].text;
}

// The path reaches the driver whole whatever it holds, and what is no file is refused before
// the driver sees it (it would wait for a writer on a pipe), with a message naming it.
TEST(ReadAccessRows, OpensAnyFileNameAndRefusesWhatIsNoFile) {
    REQUIRE_ACCESS_DRIVER();
    enum class Kind { Copy, Pipe, Folder };
    // In an ODBC connection string ";" ends a value and braces quote one, with "}" doubled inside.
    // Put in raw, " spaced; DBQ=other.mdb " would bring in a second DBQ.
    struct Case {
        const char* name;
        Kind kind;
        const char* reason;  // nullptr: the table is read
    } cases[] = {
        {"odd;folder}/ev;1}.mdb", Kind::Copy, nullptr},
        {"{braced}}.mdb", Kind::Copy, nullptr},
        {" spaced; DBQ=other.mdb ", Kind::Copy, nullptr},
        {"pipe.mdb", Kind::Pipe, "it is not a regular file"},
        {"folder.mdb", Kind::Folder, "it is a folder"},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path path = folder.path() / c.name;
        // "odd;folder}/ev;1}.mdb" has a folder in its name, which must exist before the copy; for
        // the other names there is nothing to make.
        std::filesystem::create_directories(path.parent_path());
        if (c.kind == Kind::Copy)
            std::filesystem::copy_file(AccessFixturesDir() + "/events.mdb", path);
        if (c.kind == Kind::Pipe) {
            ASSERT_EQ(0, mkfifo(path.c_str(), 0600));
        }
        if (c.kind == Kind::Folder) std::filesystem::create_directory(path);

        MessageCapture messages;
        CStringArray lines;
        const int read = ReadAccessRows(CString::FromUtf8(path.string()), u"Events", lines);
        if (!c.reason) {
            EXPECT_EQ(1, read);
            EXPECT_EQ(5, lines.GetSize());
            EXPECT_TRUE(messages.shown().empty());
            continue;
        }
        EXPECT_EQ(0, read);
        EXPECT_TRUE(lines.IsEmpty());
        ASSERT_EQ(1u, messages.shown().size());
        EXPECT_EQ("cannot open the database '" + path.string() + "': " + c.reason,
                  messages.shown()[0].text);
    }
}

TEST(ReadAccessRows, FailedReadKeepsTheRowsBeforeIt) {
    REQUIRE_ACCESS_DRIVER();
    static int fetches;
    // The static counter outlives the test, so it starts from 0 again when the test is repeated in
    // one process.
    fetches = 0;
    OdbcApi api = RealOdbcApi();
    api.fetch = [](SQLHSTMT stmt) -> SQLRETURN {
        // Two fetches reach the driver and the third fails, so two rows are in the list although
        // the result is 0.
        return ++fetches == 3 ? SQL_ERROR : RealOdbcApi().fetch(stmt);
    };
    ScopedOdbcApi failing(api);
    MessageCapture messages;
    CStringArray lines;
    EXPECT_EQ(0, ReadAccessRows(Fixture("events.mdb"), u"Events", lines));
    EXPECT_EQ(2, lines.GetSize());
    ASSERT_EQ(1u, messages.shown().size());
    EXPECT_FALSE(messages.shown()[0].text.empty());
}

// Inside brackets the closing one is doubled, which gives [Events]] WHERE [ID]: one name, where a
// single "]" would end it after Events.
TEST(ReadAccessRows, CraftedTableNameStaysOneIdentifier) {
    REQUIRE_ACCESS_DRIVER();
    MessageCapture messages;
    CStringArray lines;
    // Unquoted, this would read Events; quoted it names a table that does not exist.
    EXPECT_EQ(0, ReadAccessRows(Fixture("events.mdb"), u"Events] WHERE [ID", lines));
    EXPECT_TRUE(lines.IsEmpty());
}

TEST(QuoteAccessIdentifier, BracketsWithClosingBracketDoubled) {
    EXPECT_U16_EQ(u"[Events]", QuoteAccessIdentifier(u"Events"));
    EXPECT_U16_EQ(u"[Team Events]", QuoteAccessIdentifier(u"Team Events"));
    EXPECT_U16_EQ(u"[a]]; DROP TABLE x; --]", QuoteAccessIdentifier(u"a]; DROP TABLE x; --"));
    EXPECT_U16_EQ(u"[]", QuoteAccessIdentifier(u""));
}

// 1899-12-30 is the day Access stores for a time without a date, so that day is dropped, and this
// wins over the rule that midnight means a date alone. A fraction of a second is cut off. The form
// must fit exactly: a one-digit month or a blank at the end leaves the text untouched.
TEST(EventDateTimeText, TimestampsTakeTheEventForms) {
    struct Case {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {
        {u"2024-03-12 00:00:00", u"2024-03-12"},
        {u"1899-12-30 10:30:00", u"10:30:00"},
        {u"2024-03-12 10:30:00", u"2024-03-12T10:30:00"},
        {u"2024-03-12 10:30:00.250", u"2024-03-12T10:30:00"},
        // A time column holding midnight is still a time.
        {u"1899-12-30 00:00:00", u"00:00:00"},
        // Anything else is left as the driver gave it.
        {u"", u""},
        {u"2024-03-12", u"2024-03-12"},
        {u"2024-03-12T10:30:00", u"2024-03-12T10:30:00"},
        {u"2024-3-12 10:30:00", u"2024-3-12 10:30:00"},
        {u"2024-03-12 10:30:00 ", u"2024-03-12 10:30:00 "},
    };
    for (const Case& c : cases) EXPECT_U16_EQ(c.out, EventDateTimeText(c.in)) << ToUtf8(c.in);
}

}  // namespace
