/*
 * Supplies the table of ODBC functions that callers reach through Odbc(). A table installed by
 * ScopedOdbcApi takes precedence; otherwise RealOdbcApi has Resolve fill one from the driver
 * manager, or throws. Two helpers convert between UTF-16 text and SQLWCHAR buffers.
 */
#include "platform/odbc_api.h"

#include "platform/db_exception.h"
#include "platform/system_library.h"

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the driver manager must use 16-bit SQLWCHAR");

namespace {

// The member of OdbcApi and the driver manager's function it holds.
#define DAYLOOM_ODBC_FUNCTIONS(X)      \
    X(allocHandle, SQLAllocHandle)     \
    X(freeHandle, SQLFreeHandle)       \
    X(setEnvAttr, SQLSetEnvAttr)       \
    X(driverConnect, SQLDriverConnect) \
    X(disconnect, SQLDisconnect)       \
    X(execDirect, SQLExecDirectW)      \
    X(tables, SQLTablesW)              \
    X(numResultCols, SQLNumResultCols) \
    X(describeCol, SQLDescribeColW)    \
    X(fetch, SQLFetch)                 \
    X(getData, SQLGetData)             \
    X(getDiagRec, SQLGetDiagRecW)

const OdbcApi* currentApi = nullptr;

// Stops at the first null address, so library.Error() still names that function and not a later
// one.
bool Resolve(SystemLibrary& library, OdbcApi& table) {
    bool complete = true;
#define DAYLOOM_ODBC_RESOLVE(member, function)                                                \
    if (complete) {                                                                           \
        table.member = reinterpret_cast<decltype(table.member)>(library.Function(#function)); \
        complete = table.member != nullptr;                                                   \
    }
    DAYLOOM_ODBC_FUNCTIONS(DAYLOOM_ODBC_RESOLVE)
#undef DAYLOOM_ODBC_RESOLVE
    return complete;
}

}  // namespace

// The driver manager is opened on the first database: most work reads none.
const OdbcApi& RealOdbcApi() {
    // The table is filled once per process: a failed load is remembered, and later calls throw
    // again without another try.
    static LibraryFunctions<OdbcApi> odbc("libodbc.so.2", Resolve);
    if (const OdbcApi* api = odbc.Table()) return *api;
    const std::string why = LibraryMissingText("the ODBC driver manager", odbc.Missing());
    throw CDBException(SQL_ERROR, u"cannot open the database: " + CString::FromUtf8(why));
}

const OdbcApi& Odbc() { return currentApi ? *currentApi : RealOdbcApi(); }

ScopedOdbcApi::ScopedOdbcApi(const OdbcApi& api) : previous_(currentApi), api_(api) {
    // Points at the member copy, so the caller's table may go away first. Nested scopes must end
    // in reverse order.
    currentApi = &api_;
}

ScopedOdbcApi::~ScopedOdbcApi() { currentApi = previous_; }

// u"ab" gives three units; empty text gives a single zero.
std::vector<SQLWCHAR> ToSqlText(std::u16string_view text) {
    std::vector<SQLWCHAR> out(text.begin(), text.end());
    out.push_back(0);
    return out;
}

// length counts SQLWCHAR units, not bytes; a zero unit does not end the copy.
std::u16string FromSqlText(const SQLWCHAR* text, size_t length) {
    return std::u16string(text, text + length);
}
