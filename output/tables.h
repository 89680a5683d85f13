// CTables: the table catalogue of an ODBC database, one row per table.
#pragma once

#include "platform/cstring.h"
#include "platform/recordset.h"

class CTables : public CRecordset {
public:
    // A closed catalogue on database, which the caller has opened and keeps open.
    explicit CTables(CDatabase* database);

    // Answers "ODBC;": the catalogue never opens a connection of its own here.
    CString GetDefaultConnect() override;
    // Answers "!": the catalogue is never opened through a statement.
    CString GetDefaultSQL() override;
    // The five result members below, in catalogue column order, at most 255 characters.
    void DoFieldExchange(CFieldExchange& fx) override;
    void ThrowDBException(short retCode, void* hstmt = nullptr) override;

    // Lists the tables matching the four filters and stands on the first; at BOF and
    // EOF at once when none match. Returns 0 when no statement can be had on the
    // connection, else 1. Throws CDBException when the driver fails the listing.
    // Rows whose type is not in typeFilter are skipped, also where the driver
    // ignores the filter.
    int OpenCatalog(unsigned openType);

    CString tableQualifier;  // table_qualifier
    CString tableOwner;      // table_owner
    CString tableName;       // table_name
    CString tableType;       // table_type: "TABLE", "VIEW", "SYSTEM TABLE", ...
    CString tableRemarks;    // remarks

    // Filters; empty means none. typeFilter lists quoted type names: "'TABLE','VIEW'".
    CString qualifierFilter;
    CString ownerFilter;
    CString nameFilter;
    CString typeFilter;

protected:
    bool IsRowWanted() override;

private:
    std::vector<CString> wantedTypes_;
};
