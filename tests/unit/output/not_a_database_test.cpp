// A file that cannot be an Access database, named for the Access source: the driver would
// open it and print its own lines on the terminal; it is refused before, in the words of
// the refusals the driver's attempt gave.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "output/access_rows.h"
#include "output/table_list.h"
#include "tests/support/message_capture.h"
#include "tests/support/private_odbc_driver.h"
#include "tests/support/temp_folder.h"

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string Bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST(NotADatabase, IsRefusedWithoutADriverLineOnTheTerminal) {
    REQUIRE_ACCESS_DRIVER();
    TempFolder folder;
    const std::string database = Bytes(AccessFixturesDir() + "/events.mdb");
    // The fixture must have content, since its first byte is overwritten here, and must be longer
    // than 8192 bytes for the cut copy below to differ from it. The cut copy begins as a real
    // database does, while the damaged one differs from it in a single byte.
    std::string otherFirstByte = database;
    otherFirstByte[0] = '\1';
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"empty.mdb", ""},
        {"notes.mdb", "not a database at all\n"},
        {"cut.mdb", database.substr(0, 8192)},
        {"damaged.mdb", otherFirstByte},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const CString path = folder.Write(f.name, f.bytes);
        // Made anew for each file, so the count below covers this file's two calls only.
        MessageCapture messages;
        CStringArray lines, names;
        CString listed;
        // The capture works on the file descriptor, so lines printed by C libraries are caught
        // too. It must be ended in each pass, as googletest allows one stderr capture at a time.
        testing::internal::CaptureStderr();
        const int read = ReadAccessRows(path, u"Events", lines);
        const int tables = ListAccessTables(path, names, listed);
        EXPECT_EQ("", testing::internal::GetCapturedStderr());

        EXPECT_EQ(0, read);
        EXPECT_TRUE(lines.IsEmpty());
        // One message for two calls: reading reports through a message, while listing puts its
        // reason into its last argument. The check is fatal because the entry is indexed next.
        ASSERT_EQ(1u, messages.shown().size());
        EXPECT_EQ(MB_ICONEXCLAMATION, messages.shown()[0].type);
        EXPECT_EQ("cannot open the database '" + path.ToUtf8() + "': it is not an Access database",
                  messages.shown()[0].text);
        EXPECT_EQ(0, tables);
        EXPECT_TRUE(names.IsEmpty());
        EXPECT_EQ("'" + path.ToUtf8() + "' holds no tables at all: is it an Access database?",
                  listed.ToUtf8());
    }
}

// A missing file never reached the driver; the database that is there is read as before.
TEST(NotADatabase, AMissingFileIsNamedAndADatabaseIsReadQuietly) {
    REQUIRE_ACCESS_DRIVER();
    TempFolder folder;
    const CString missing = folder.File("missing.mdb");
    const CString database = CString::FromUtf8(AccessFixturesDir() + "/events.mdb");
    MessageCapture messages;
    CStringArray lines, names;
    CString listed;
    testing::internal::CaptureStderr();
    // The missing file comes first, and both calls then go on to fill the same arrays from the
    // real database.
    EXPECT_EQ(0, ReadAccessRows(missing, u"Events", lines));
    EXPECT_EQ(0, ListAccessTables(missing, names, listed));
    EXPECT_EQ(1, ReadAccessRows(database, u"Events", lines));
    EXPECT_EQ(1, ListAccessTables(database, names, listed));
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    ASSERT_EQ(1u, messages.shown().size());
    EXPECT_EQ("cannot open the database '" + missing.ToUtf8() + "': No such file or directory",
              messages.shown()[0].text);
    // The successful listing of the real database came later and left this text as it was.
    EXPECT_EQ("cannot open the database '" + missing.ToUtf8() + "': no such file", listed.ToUtf8());
    EXPECT_EQ(5, lines.GetSize());
    EXPECT_EQ(6, names.GetSize());
}

}  // namespace
