/*
 * Lists the tables of Access fixture databases through CTables and checks the names, the filter
 * and the failure paths. Each test opens a CDatabase, sets typeFilter on a CTables built over it,
 * and then calls OpenCatalog, which returns 1 on success and 0 when no statement can be had.
 * Failures are staged by copying the real ODBC function table, replacing single entries and
 * installing the copy with ScopedOdbcApi for the rest of the scope.
 */
#include "output/tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/database.h"
#include "platform/db_exception.h"
#include "platform/odbc_api.h"
#include "tests/support/private_odbc_driver.h"

namespace {

// Names the driver and the file directly, so no data source has to be set up on the machine.
CString AccessConnect(const char* file) {
    return CString::FromUtf8("DRIVER={Microsoft Access Driver (*.mdb)};DBQ=" + AccessFixturesDir() +
                             "/" + file);
}

// The table names the catalogue lists, walked the way the General page walks it.
std::vector<std::string> ListTables(const char* file, const char16_t* typeFilter) {
    // Declared before the recordset that points to it, so it is destroyed after it.
    CDatabase database;
    database.OpenEx(AccessConnect(file));
    CTables tables(&database);
    tables.typeFilter = typeFilter;
    EXPECT_EQ(1, tables.OpenCatalog(CRecordset::forwardOnly));
    std::vector<std::string> names;
    // Being at the beginning right after opening means there are no rows, so the loop is not
    // entered.
    if (!tables.IsBOF())
        for (; !tables.IsEOF(); tables.MoveNext()) names.push_back(tables.tableName.ToUtf8());
    tables.Close();
    return names;
}

TEST(CTables, TypeFilterListsUserTablesOnly) {
    REQUIRE_ACCESS_DRIVER();
    // The vectors are compared in order, so the sequence in which the driver lists the tables
    // counts too.
    EXPECT_EQ((std::vector<std::string>{"Events", "Holidays", "Team Events", "Tags", "Semicolons",
                                        "Typed"}),
              ListTables("events.mdb", u"'TABLE'"));
}

TEST(CTables, DatabaseWithoutUserTablesIsAtBothEnds) {
    REQUIRE_ACCESS_DRIVER();
    CDatabase database;
    database.OpenEx(AccessConnect("no-tables.mdb"));
    CTables tables(&database);
    tables.typeFilter = u"'TABLE'";
    ASSERT_EQ(1, tables.OpenCatalog(CRecordset::forwardOnly));
    EXPECT_TRUE(tables.IsBOF());
    EXPECT_TRUE(tables.IsEOF());
}

TEST(CTables, FilterNamesSeveralTypesAndEmptyMeansAll) {
    REQUIRE_ACCESS_DRIVER();
    std::vector<std::string> all = ListTables("events.mdb", u"");
    // The second type is in lower case, yet the list equals the unfiltered one, so the case of a
    // type name does not matter.
    EXPECT_EQ(all, ListTables("events.mdb", u"'TABLE', 'system table'"));
    EXPECT_TRUE(ListTables("events.mdb", u"'VIEW'").empty());
    std::vector<std::string> system = ListTables("no-tables.mdb", u"'SYSTEM TABLE'");
    // An empty list would let the loop below pass without checking a name.
    EXPECT_FALSE(system.empty());
    // With start position 0, rfind can match at index 0 and nowhere else, which makes this a
    // prefix test.
    for (const std::string& name : system) EXPECT_EQ(0u, name.rfind("MSys", 0)) << name;
}

TEST(CTables, RowMembersCarryTheCatalogueColumns) {
    REQUIRE_ACCESS_DRIVER();
    CDatabase database;
    database.OpenEx(AccessConnect("club.mdb"));
    CTables tables(&database);
    tables.typeFilter = u"'TABLE'";
    ASSERT_EQ(1, tables.OpenCatalog(CRecordset::forwardOnly));
    ASSERT_FALSE(tables.IsEOF());
    EXPECT_EQ("Club Schedule", tables.tableName.ToUtf8());
    EXPECT_EQ("TABLE", tables.tableType.ToUtf8());
    // A SQLTables result has five columns: catalogue, schema, name, type and remarks.
    EXPECT_EQ(5, tables.GetODBCFieldCount());
}

TEST(CTables, NoStatementHandleGivesZero) {
    REQUIRE_ACCESS_DRIVER();
    CDatabase database;
    database.OpenEx(AccessConnect("events.mdb"));
    OdbcApi api = RealOdbcApi();
    // Just statement handles are refused; other kinds go to the real function. The lambda captures
    // nothing, so it calls RealOdbcApi() again instead of using the local api, whose entry it
    // replaces.
    api.allocHandle = [](SQLSMALLINT type, SQLHANDLE parent, SQLHANDLE* out) -> SQLRETURN {
        if (type == SQL_HANDLE_STMT) return SQL_ERROR;
        return RealOdbcApi().allocHandle(type, parent, out);
    };
    // Installed after OpenEx, so the connection itself was made with the real functions.
    ScopedOdbcApi failing(api);
    CTables tables(&database);
    EXPECT_EQ(0, tables.OpenCatalog(CRecordset::forwardOnly));
    EXPECT_FALSE(tables.IsOpen());

    // A database that was never opened gives the same 0, without an exception.
    CDatabase closed;
    CTables unconnected(&closed);
    EXPECT_EQ(0, unconnected.OpenCatalog(CRecordset::forwardOnly));
}

// The driver may answer that it is still working; the listing is asked for again.
TEST(CTables, StillExecutingIsAskedAgain) {
    REQUIRE_ACCESS_DRIVER();
    // Static so that the lambda can count without a capture. A static keeps its value when tests
    // are repeated in one process, hence the reset on the next line.
    static int calls;
    calls = 0;
    OdbcApi api = RealOdbcApi();
    api.tables = [](SQLHSTMT stmt, SQLWCHAR* q, SQLSMALLINT ql, SQLWCHAR* o, SQLSMALLINT ol,
                    SQLWCHAR* n, SQLSMALLINT nl, SQLWCHAR* t, SQLSMALLINT tl) -> SQLRETURN {
        // Calls 1 and 2 report that work goes on, and the third reaches the driver, which is why
        // the count below is 3.
        if (++calls < 3) return SQL_STILL_EXECUTING;
        return RealOdbcApi().tables(stmt, q, ql, o, ol, n, nl, t, tl);
    };
    ScopedOdbcApi stalling(api);
    EXPECT_EQ(6u, ListTables("events.mdb", u"'TABLE'").size());
    EXPECT_EQ(3, calls);
}

TEST(CTables, FailedListingThrowsWithTheDiagnostics) {
    REQUIRE_ACCESS_DRIVER();
    CDatabase database;
    database.OpenEx(AccessConnect("events.mdb"));
    OdbcApi api = RealOdbcApi();
    api.tables = [](SQLHSTMT, SQLWCHAR*, SQLSMALLINT, SQLWCHAR*, SQLSMALLINT, SQLWCHAR*,
                    SQLSMALLINT, SQLWCHAR*, SQLSMALLINT) -> SQLRETURN { return SQL_ERROR; };
    api.getDiagRec = [](SQLSMALLINT, SQLHANDLE, SQLSMALLINT record, SQLWCHAR* state,
                        SQLINTEGER* native, SQLWCHAR* message, SQLSMALLINT,
                        SQLSMALLINT* length) -> SQLRETURN {
        // One record is offered; SQL_NO_DATA for the second ends the reading of diagnostics.
        if (record > 1) return SQL_NO_DATA;
        // The message ends in a line break, which the expected m_strError below does not have.
        const char16_t text[] = u"catalogue unavailable\n";
        std::copy(std::begin(text), std::end(text), message);
        // Six units are the five characters of the state and its terminator. The message is copied
        // with its terminator too, but the length reported for it leaves that out.
        std::copy_n(u"HY000", 6, state);
        *native = 7;
        *length = static_cast<SQLSMALLINT>(std::size(text) - 1);
        return SQL_SUCCESS;
    };
    ScopedOdbcApi failing(api);
    CTables tables(&database);
    try {
        tables.OpenCatalog(CRecordset::forwardOnly);
        FAIL() << "no exception";
    } catch (const CDBException& e) {
        EXPECT_EQ("catalogue unavailable", e.m_strError.ToUtf8());
        EXPECT_EQ("State:HY000,Native:7", e.m_strStateNativeOrigin.ToUtf8());
        EXPECT_EQ(SQL_ERROR, e.m_nRetCode);
    }
}

}  // namespace
