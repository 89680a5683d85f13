// CRecordset: the rows of one ODBC statement, walked forward.
//
// Every column of the current row is fetched as text when the row is reached, so
// values may be read in any order. Bound members (DoFieldExchange) are filled from
// the same row. Errors of the driver arrive as CDBException through ThrowDBException.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/cstring.h"
#include "platform/object.h"

class CDatabase;
class CFieldExchange;

// What the driver says about one result column.
struct CODBCFieldInfo {
    CString m_strName;
    short m_nSQLType = 0;  // SQL_VARCHAR, SQL_TYPE_TIMESTAMP, ...
    unsigned long m_nPrecision = 0;
    short m_nScale = 0;
    short m_nNullability = 0;
};

class CRecordset : public CObject {
public:
    // Open types. The drivers in use scroll forward only, and every type here does.
    enum OpenType : unsigned { dynaset = 0, snapshot = 1, dynamic = 2, forwardOnly = 3 };
    static constexpr unsigned AFX_DB_USE_DEFAULT_TYPE = 0xFFFFFFFF;

    // A closed recordset on an open connection (not owned).
    explicit CRecordset(CDatabase* database = nullptr);
    ~CRecordset() override;  // closes
    CRecordset(const CRecordset&) = delete;
    CRecordset& operator=(const CRecordset&) = delete;

    // Connection text used when no database is given; this layer never opens one itself.
    virtual CString GetDefaultConnect();
    // Statement run by Open when it is given none.
    virtual CString GetDefaultSQL();
    // Binds members to the result's columns in order (RFX_Text); none by default.
    virtual void DoFieldExchange(CFieldExchange& fx);
    // Throws the CDBException of a failed call on hstmt (the recordset's own when null).
    virtual void ThrowDBException(short retCode, void* hstmt = nullptr);

    // Runs sql (or GetDefaultSQL()) and stands on the first row; at BOF and EOF at once
    // when there is none. Returns true when open. Throws CDBException on failure,
    // and when the recordset has no open database.
    virtual bool Open(unsigned openType = AFX_DB_USE_DEFAULT_TYPE, const char16_t* sql = nullptr,
                      unsigned options = 0);

    // Frees the statement; safe when not open. Never throws.
    virtual void Close();

    bool IsOpen() const { return m_hstmt != nullptr; }
    bool IsBOF() const { return bof_; }
    bool IsEOF() const { return eof_; }

    // Goes to the next row, or to EOF after the last. Throws CDBException at EOF.
    void MoveNext();

    // Number of result columns.
    short GetODBCFieldCount() const { return static_cast<short>(fields_.size()); }
    // Column index counts from 0. Throws CDBException for a bad index.
    void GetODBCFieldInfo(short index, CODBCFieldInfo& info) const;

    // Value of column index (from 0) in the current row as the driver's text; NULL is
    // empty. Throws CDBException when there is no current row or no such column.
    void GetFieldValue(short index, CString& value) const;
    // True when that column of the current row is NULL.
    bool IsFieldNull(short index) const;

    unsigned m_nFields = 0;  // bound members; the result must have at least these
    unsigned m_nDefaultType = snapshot;
    CString m_strSQL;  // the statement last run
    unsigned m_nOpenType = snapshot;
    CDatabase* m_pDatabase;
    void* m_hstmt = nullptr;  // SQLHSTMT while open

protected:
    // False skips the row that was just fetched (its bound members already filled).
    virtual bool IsRowWanted() { return true; }

    // Steps for catalogue recordsets, which open through a catalogue function instead of
    // a statement: a statement handle on the connection (false when none can be had),
    // then, once the function has run, the columns and the first row.
    bool AllocateStatement();
    void FinishOpen();

private:
    friend class CFieldExchange;
    using Value = std::optional<std::u16string>;

    [[noreturn]] void ThrowFailure(short retCode);
    void FetchWantedRow();
    void ReadRow();
    const Value& ValueAt(short index) const;

    std::vector<CODBCFieldInfo> fields_;
    std::vector<Value> row_;
    bool bof_ = true;
    bool eof_ = true;
};

// Moves the current row's columns, in call order, into bound members.
class CFieldExchange {
public:
    explicit CFieldExchange(CRecordset& recordset) : recordset_(recordset) {}
    // The next column into value, cut to maxLength characters; NULL gives empty.
    void Text(const char16_t* columnName, CString& value, int maxLength);

private:
    CRecordset& recordset_;
    short next_ = 0;
};

// MFC-style spelling of CFieldExchange::Text.
inline void RFX_Text(CFieldExchange& fx, const char16_t* columnName, CString& value,
                     int maxLength = 255) {
    fx.Text(columnName, value, maxLength);
}
