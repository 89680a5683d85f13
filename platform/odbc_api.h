// The ODBC calls the database classes make, gathered in one table so tests can
// make a single call fail (or stall) without a broken database.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <string>
#include <string_view>
#include <vector>

struct OdbcApi {
    decltype(&::SQLAllocHandle) allocHandle;
    decltype(&::SQLFreeHandle) freeHandle;
    decltype(&::SQLSetEnvAttr) setEnvAttr;
    decltype(&::SQLDriverConnect) driverConnect;
    decltype(&::SQLDisconnect) disconnect;
    decltype(&::SQLExecDirectW) execDirect;
    decltype(&::SQLTablesW) tables;
    decltype(&::SQLNumResultCols) numResultCols;
    decltype(&::SQLDescribeColW) describeCol;
    decltype(&::SQLFetch) fetch;
    decltype(&::SQLGetData) getData;
    decltype(&::SQLGetDiagRecW) getDiagRec;
};

// The driver manager's own functions; throws CDBException ("cannot open the database: the
// ODBC driver manager cannot be used (...)", naming its first missing function) when it or
// one of them is missing.
const OdbcApi& RealOdbcApi();

// The table in use: the real one unless a test replaced it.
const OdbcApi& Odbc();

// Puts api in place for its lifetime (tests); restores the previous table after.
class ScopedOdbcApi {
public:
    explicit ScopedOdbcApi(const OdbcApi& api);
    ~ScopedOdbcApi();
    ScopedOdbcApi(const ScopedOdbcApi&) = delete;
    ScopedOdbcApi& operator=(const ScopedOdbcApi&) = delete;

private:
    const OdbcApi* previous_;
    OdbcApi api_;
};

// UTF-16 text as a NUL-terminated SQLWCHAR buffer (16-bit units with unixODBC).
std::vector<SQLWCHAR> ToSqlText(std::u16string_view text);
std::u16string FromSqlText(const SQLWCHAR* text, size_t length);
