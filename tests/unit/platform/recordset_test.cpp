/*
 * Runs CDatabase and CRecordset against events.mdb through the Access ODBC driver, from connecting
 * to walking rows and failing. A test opens a database, opens a forward-only recordset on it, and
 * then reads the current row by zero-based column index, calling MoveNext until IsEOF. One test
 * swaps in an ODBC function table with its own getData, so the title text comes from the test
 * while rows and other columns still come from the driver.
 */
#include "platform/recordset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/database.h"
#include "platform/db_exception.h"
#include "platform/odbc_api.h"
#include "tests/support/private_odbc_driver.h"

namespace {

CString EventsConnect() {
    return CString::FromUtf8("DRIVER={Microsoft Access Driver (*.mdb)};DBQ=" + AccessFixturesDir() +
                             "/events.mdb");
}

// Reads from the current row to the end and uses the rows up: a forward-only recordset must be
// opened again before its titles can be collected a second time.
std::vector<std::string> Titles(CRecordset& rows) {
    std::vector<std::string> titles;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        CString title;
        rows.GetFieldValue(1, title);
        titles.push_back(title.ToUtf8());
    }
    return titles;
}

// A long value (a memo, say) arrives over several SQLGetData calls and is joined.
TEST(CRecordset, LongValuesArriveWhole) {
    REQUIRE_ACCESS_DRIVER();
    static const std::u16string longTitle = [] {
        std::u16string text;
        for (int i = 0; i < 3000; ++i) text += static_cast<char16_t>(u'a' + i % 26);
        return text + u"énd";
    }();
    // The captureless lambda below can reach only objects with static storage, so the read
    // position lives here. It is set to 0 separately because a static keeps its value if the test
    // runs again in the same process.
    static size_t served;
    served = 0;
    OdbcApi api = RealOdbcApi();
    // Serves the title column as ODBC does for a value larger than the buffer.
    api.getData = [](SQLHSTMT stmt, SQLUSMALLINT column, SQLSMALLINT type, SQLPOINTER buffer,
                     SQLLEN length, SQLLEN* indicator) -> SQLRETURN {
        // ODBC counts columns from 1, so column 2 is the index 1 that Titles reads.
        if (column != 2)
            return RealOdbcApi().getData(stmt, column, type, buffer, length, indicator);
        // The length is in bytes; halving gives two-byte units, and one is kept for the
        // terminating zero. A 512-byte buffer would take 255 units, so the 3003-unit title would
        // need twelve calls, the last with 198 units.
        const size_t room = static_cast<size_t>(length) / 2 - 1;
        // Taken before copying, because the indicator reports what remained when the call began:
        // 6006 bytes on the first call for a row.
        const size_t left = longTitle.size() - served;
        const size_t now = left < room ? left : room;
        auto* out = static_cast<SQLWCHAR*>(buffer);
        std::copy_n(longTitle.data() + served, now, out);
        out[now] = 0;
        *indicator = static_cast<SQLLEN>(left * 2);
        served += now;
        // A cut piece returns SQL_SUCCESS_WITH_INFO, which asks the caller to come back for more.
        // The final piece resets the position, so the next row gets the title from its start.
        if (now < left) return SQL_SUCCESS_WITH_INFO;
        served = 0;
        return SQL_SUCCESS;
    };
    ScopedOdbcApi pieces(api);
    CDatabase database;
    database.OpenEx(EventsConnect());
    CRecordset rows(&database);
    rows.Open(CRecordset::forwardOnly, u"SELECT * FROM Holidays");
    std::vector<std::string> titles = Titles(rows);
    ASSERT_EQ(2u, titles.size());
    EXPECT_EQ(ToUtf8(longTitle), titles[0]);
    EXPECT_EQ(ToUtf8(longTitle), titles[1]);
}

TEST(CRecordset, WalksRowsAndDescribesColumns) {
    REQUIRE_ACCESS_DRIVER();
    CDatabase database;
    EXPECT_TRUE(database.OpenEx(u"ODBC;" + EventsConnect()));
    CRecordset rows(&database);
    rows.Open(CRecordset::forwardOnly, u"SELECT * FROM Typed");
    EXPECT_TRUE(rows.IsOpen());
    EXPECT_FALSE(rows.IsBOF());
    ASSERT_EQ(6, rows.GetODBCFieldCount());
    CODBCFieldInfo info;
    rows.GetODBCFieldInfo(2, info);
    EXPECT_EQ("StartDate", info.m_strName.ToUtf8());
    EXPECT_EQ(SQL_TYPE_TIMESTAMP, info.m_nSQLType);
    CString value;
    rows.GetFieldValue(3, value);
    // A time without a date lies on 1899-12-30, day zero of Access dates, and the text form shows
    // that day.
    EXPECT_EQ("1899-12-30 10:30:00", value.ToUtf8());
    rows.MoveNext();
    EXPECT_TRUE(rows.IsFieldNull(3));
    rows.MoveNext();
    EXPECT_TRUE(rows.IsEOF());
    // Past the last row both moving on and reading a field throw, so a loop must test IsEOF first.
    EXPECT_THROW(rows.MoveNext(), CDBException);
    EXPECT_THROW(rows.GetFieldValue(1, value), CDBException);
}

TEST(CDatabase, FailuresThrowReadableMessages) {
    REQUIRE_ACCESS_DRIVER();
    CDatabase database;
    try {
        database.OpenEx(u"DRIVER={No Such Driver};DBQ=/x.mdb");
        FAIL() << "no exception";
    } catch (const CDBException& e) {
        EXPECT_NE(std::string::npos, e.m_strError.ToUtf8().find("No Such Driver")) << e.what();
    }
    EXPECT_FALSE(database.IsOpen());
    // A recordset can be constructed on a database that is not open; the failure comes at Open.
    CRecordset rows(&database);
    EXPECT_THROW(rows.Open(CRecordset::forwardOnly, u"SELECT * FROM Events"), CDBException);
}

}  // namespace
