/*
 * Runs an ODBC table-catalogue query and offers its rows as a recordset. The filters must be set
 * before OpenCatalog, which turns them into driver arguments, issues the call on its own statement
 * and hands the result to FinishOpen. DoFieldExchange ties the columns to the members, and
 * IsRowWanted tests the current tableType against the list parsed from typeFilter.
 */
#include "output/tables.h"

#include "core/extension.h"
#include "platform/db_exception.h"
#include "platform/odbc_api.h"

namespace {

// "'TABLE', 'VIEW'" -> TABLE, VIEW.
std::vector<CString> ParseTypeFilter(const CString& filter) {
    std::vector<CString> types;
    CString item;
    for (int i = 0; ExtractField(filter, i, u',', item); ++i) {
        item.Trim();
        // The length test keeps a lone quote from counting as both the opening and the closing
        // one.
        if (item.GetLength() >= 2 && item[0] == u'\'' && item[item.GetLength() - 1] == u'\'')
            item = item.Mid(1, item.GetLength() - 2);
        if (!item.IsEmpty()) types.push_back(item);
    }
    return types;
}

// A filter for SQLTablesW: null when empty.
struct FilterText {
    // The converted text is a member, so the pointer from get() holds for as long as this object
    // lives.
    explicit FilterText(const CString& filter) : text(ToSqlText(filter.view())) {
        empty = filter.IsEmpty();
    }
    SQLWCHAR* get() { return empty ? nullptr : text.data(); }
    SQLSMALLINT length() const { return empty ? 0 : SQL_NTS; }
    std::vector<SQLWCHAR> text;
    bool empty;
};

}  // namespace

// Must equal the number of RFX_Text calls in DoFieldExchange.
CTables::CTables(CDatabase* database) : CRecordset(database) { m_nFields = 5; }

CString CTables::GetDefaultConnect() { return CString(u"ODBC;"); }

CString CTables::GetDefaultSQL() { return CString(u"!"); }

void CTables::DoFieldExchange(CFieldExchange& fx) {
    RFX_Text(fx, u"table_qualifier", tableQualifier, 255);
    RFX_Text(fx, u"table_owner", tableOwner, 255);
    RFX_Text(fx, u"table_name", tableName, 255);
    RFX_Text(fx, u"table_type", tableType, 255);
    RFX_Text(fx, u"remarks", tableRemarks, 255);
}

void CTables::ThrowDBException(short retCode, void* hstmt) {
    CRecordset::ThrowDBException(retCode, hstmt ? hstmt : m_hstmt);
}

int CTables::OpenCatalog(unsigned openType) {
    m_nOpenType = openType == AFX_DB_USE_DEFAULT_TYPE ? m_nDefaultType : openType;
    if (!AllocateStatement()) return 0;
    // Parsed anew at each open and before any row is read, since IsRowWanted compares against it.
    wantedTypes_ = ParseTypeFilter(typeFilter);
    FilterText qualifier(qualifierFilter), owner(ownerFilter), name(nameFilter), type(typeFilter);
    SQLRETURN rc;
    // A driver working asynchronously is polled by repeating the same call with the same
    // arguments.
    do {
        rc = Odbc().tables(m_hstmt, qualifier.get(), qualifier.length(), owner.get(),
                           owner.length(), name.get(), name.length(), type.get(), type.length());
    } while (rc == SQL_STILL_EXECUTING);
    if (!SQL_SUCCEEDED(rc)) {
        ThrowDBException(rc, m_hstmt);
        // Reached only if ThrowDBException returns, so that a failed listing does not go on to
        // FinishOpen.
        throw CDBException(rc, u"the ODBC driver could not list the tables");
    }
    FinishOpen();
    return 1;
}

bool CTables::IsRowWanted() {
    if (wantedTypes_.empty()) return true;
    for (const CString& type : wantedTypes_)
        if (tableType.CompareNoCase(type) == 0) return true;
    return false;
}
