#include "platform/odbc_api.h"

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the driver manager must use 16-bit SQLWCHAR");

namespace {

const OdbcApi realApi = {
    ::SQLAllocHandle,  ::SQLFreeHandle,  ::SQLSetEnvAttr, ::SQLDriverConnect,
    ::SQLDisconnect,   ::SQLExecDirectW, ::SQLTablesW,    ::SQLNumResultCols,
    ::SQLDescribeColW, ::SQLFetch,       ::SQLGetData,    ::SQLGetDiagRecW,
};

const OdbcApi* currentApi = &realApi;

}  // namespace

const OdbcApi& RealOdbcApi() { return realApi; }

const OdbcApi& Odbc() { return *currentApi; }

ScopedOdbcApi::ScopedOdbcApi(const OdbcApi& api) : previous_(currentApi), api_(api) {
    currentApi = &api_;
}

ScopedOdbcApi::~ScopedOdbcApi() { currentApi = previous_; }

std::vector<SQLWCHAR> ToSqlText(std::u16string_view text) {
    std::vector<SQLWCHAR> out(text.begin(), text.end());
    out.push_back(0);
    return out;
}

std::u16string FromSqlText(const SQLWCHAR* text, size_t length) {
    return std::u16string(text, text + length);
}
