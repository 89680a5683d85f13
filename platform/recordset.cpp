/*
 * Runs a query and walks its rows forward, keeping the current row's columns as text. Open gets a
 * statement handle, executes the SQL and leaves the column descriptions and first row to
 * FinishOpen. Both FinishOpen and MoveNext advance through FetchWantedRow, which reads a row,
 * fills the bound members and repeats while IsRowWanted refuses. The value getters read the stored
 * row and never go back to the driver.
 */
#include "platform/recordset.h"

#include "platform/database.h"
#include "platform/db_exception.h"
#include "platform/odbc_api.h"

namespace {

// Characters fetched per SQLGetData call; longer values take several calls.
constexpr SQLLEN kChunkChars = 1024;

[[noreturn]] void ThrowOwn(const char16_t* text) { throw CDBException(SQL_ERROR, text); }

// Runs call again while the driver answers that it is still working.
template <typename Call>
SQLRETURN UntilDone(Call call) {
    SQLRETURN rc;
    do rc = call();
    while (rc == SQL_STILL_EXECUTING);
    return rc;
}

}  // namespace

CRecordset::CRecordset(CDatabase* database) : m_pDatabase(database) {}

// Derived parts are already gone at this point, so the call names this class's own Close.
CRecordset::~CRecordset() { CRecordset::Close(); }

CString CRecordset::GetDefaultConnect() { return CString(u"ODBC;"); }

CString CRecordset::GetDefaultSQL() { return CString(); }

void CRecordset::DoFieldExchange(CFieldExchange&) {}

void CRecordset::ThrowDBException(short retCode, void* hstmt) {
    ThrowDBExceptionFor(retCode, SQL_HANDLE_STMT, hstmt ? hstmt : m_hstmt,
                        u"the ODBC driver reported an error without a message");
}

bool CRecordset::Open(unsigned openType, const char16_t* sql, unsigned) {
    Close();
    m_nOpenType = openType == AFX_DB_USE_DEFAULT_TYPE ? m_nDefaultType : openType;
    m_strSQL = sql && *sql ? CString(sql) : GetDefaultSQL();
    if (!AllocateStatement()) ThrowOwn(u"cannot run the query: the database is not open");
    // The buffer lives outside the lambda because a driver that is still executing has to be
    // called again with the same arguments.
    std::vector<SQLWCHAR> text = ToSqlText(m_strSQL.view());
    SQLRETURN rc = UntilDone([&] { return Odbc().execDirect(m_hstmt, text.data(), SQL_NTS); });
    if (!SQL_SUCCEEDED(rc)) ThrowFailure(rc);
    FinishOpen();
    return true;
}

// The SQL text, database pointer and bound-field count stay, so the recordset can be opened again.
// With both flags true it looks like an empty result.
void CRecordset::Close() {
    if (m_hstmt) {
        Odbc().freeHandle(SQL_HANDLE_STMT, m_hstmt);
        m_hstmt = nullptr;
    }
    fields_.clear();
    row_.clear();
    bof_ = eof_ = true;
}

bool CRecordset::AllocateStatement() {
    // Releases an earlier handle before m_hstmt is overwritten, which would leak it. After Open's
    // own Close this does nothing.
    Close();
    if (!m_pDatabase || !m_pDatabase->IsOpen()) return false;
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(Odbc().allocHandle(SQL_HANDLE_STMT, m_pDatabase->m_hdbc, &stmt)))
        return false;
    m_hstmt = stmt;
    return true;
}

void CRecordset::FinishOpen() {
    const OdbcApi& odbc = Odbc();
    SQLSMALLINT count = 0;
    SQLRETURN rc = odbc.numResultCols(m_hstmt, &count);
    if (!SQL_SUCCEEDED(rc)) ThrowFailure(rc);
    fields_.assign(static_cast<size_t>(count), CODBCFieldInfo{});
    for (SQLSMALLINT column = 1; column <= count; ++column) {
        SQLWCHAR name[256] = {};
        SQLSMALLINT nameLength = 0, type = 0, scale = 0, nullable = 0;
        SQLULEN size = 0;
        rc = odbc.describeCol(m_hstmt, static_cast<SQLUSMALLINT>(column), name, 256, &nameLength,
                              &type, &size, &scale, &nullable);
        if (!SQL_SUCCEEDED(rc)) ThrowFailure(rc);
        CODBCFieldInfo& info = fields_[static_cast<size_t>(column - 1)];
        // The driver reports the full name length even when it cut the name. A 300-character name
        // leaves 255 characters and the NUL in the buffer, so 255 are taken.
        info.m_strName = CString(FromSqlText(name, nameLength < 256 ? nameLength : 255));
        info.m_nSQLType = type;
        info.m_nPrecision = static_cast<unsigned long>(size);
        info.m_nScale = scale;
        info.m_nNullability = nullable;
    }
    // Checked before the first fetch, because fetching already runs DoFieldExchange on the row.
    if (fields_.size() < m_nFields)
        ThrowOwn(u"the query returned fewer columns than the recordset binds");
    FetchWantedRow();
    // An empty result has both flags true. Once MoveNext has run, BOF is false, so EOF alone means
    // that rows were passed.
    bof_ = eof_;
}

void CRecordset::MoveNext() {
    if (eof_) ThrowOwn(u"cannot move past the end of the recordset");
    FetchWantedRow();
    bof_ = false;
}

void CRecordset::FetchWantedRow() {
    for (;;) {
        SQLRETURN rc = UntilDone([&] { return Odbc().fetch(m_hstmt); });
        // Clearing the row makes the getters throw at the end. DoFieldExchange is not run here, so
        // bound members keep the values of the last row fetched, even a skipped one.
        if (rc == SQL_NO_DATA) {
            row_.clear();
            eof_ = true;
            return;
        }
        if (!SQL_SUCCEEDED(rc)) ThrowFailure(rc);
        ReadRow();
        // A fresh exchange for each row, since its column counter has to start at 0 again.
        CFieldExchange fx(*this);
        DoFieldExchange(fx);
        if (IsRowWanted()) {
            eof_ = false;
            return;
        }
    }
}

void CRecordset::ReadRow() {
    const OdbcApi& odbc = Odbc();
    row_.assign(fields_.size(), std::nullopt);
    SQLWCHAR chunk[kChunkChars + 1];
    for (size_t i = 0; i < fields_.size(); ++i) {
        const SQLUSMALLINT column = static_cast<SQLUSMALLINT>(i + 1);
        std::u16string value;
        bool isNull = false;
        for (;;) {
            SQLLEN indicator = 0;
            SQLRETURN rc =
                odbc.getData(m_hstmt, column, SQL_C_WCHAR, chunk, sizeof chunk, &indicator);
            if (rc == SQL_NO_DATA) break;  // the previous call took the rest
            if (!SQL_SUCCEEDED(rc)) ThrowFailure(rc);
            if (indicator == SQL_NULL_DATA) {
                isNull = true;
                break;
            }
            // The indicator gives the bytes that were left before this call. A value of 3000
            // characters reports 6000, then 3952, then 1904 bytes: the first two calls exceed 2048
            // and add 1024 characters each, the last adds 952 and ends the loop.
            const bool cut = rc == SQL_SUCCESS_WITH_INFO &&
                             (indicator == SQL_NO_TOTAL || indicator > kChunkChars * 2);
            value.append(chunk, chunk + (cut ? kChunkChars : static_cast<size_t>(indicator) / 2));
            if (!cut) break;
        }
        if (!isNull) row_[i] = std::move(value);
    }
}

void CRecordset::ThrowFailure(short retCode) {
    ThrowDBException(retCode, m_hstmt);
    // An override that returns would leave the caller on a broken statement.
    ThrowOwn(u"the ODBC driver reported an error");
}

const CRecordset::Value& CRecordset::ValueAt(short index) const {
    if (eof_ || row_.empty()) ThrowOwn(u"there is no current row");
    if (index < 0 || static_cast<size_t>(index) >= row_.size())
        ThrowOwn(u"the recordset has no column with that index");
    return row_[static_cast<size_t>(index)];
}

void CRecordset::GetODBCFieldInfo(short index, CODBCFieldInfo& info) const {
    if (index < 0 || static_cast<size_t>(index) >= fields_.size())
        ThrowOwn(u"the recordset has no column with that index");
    info = fields_[static_cast<size_t>(index)];
}

void CRecordset::GetFieldValue(short index, CString& value) const {
    const Value& v = ValueAt(index);
    // NULL and an empty string look alike here; IsFieldNull tells them apart.
    value = v ? CString(*v) : CString();
}

bool CRecordset::IsFieldNull(short index) const { return !ValueAt(index).has_value(); }

void CFieldExchange::Text(const char16_t*, CString& value, int maxLength) {
    // Columns are matched by call order, not by name, so DoFieldExchange must bind in the order of
    // the query's columns.
    const short index = next_++;
    if (static_cast<size_t>(index) >= recordset_.row_.size()) {
        value.Empty();
        return;
    }
    const auto& v = recordset_.row_[static_cast<size_t>(index)];
    value = v ? CString(v->substr(0, static_cast<size_t>(maxLength))) : CString();
}
