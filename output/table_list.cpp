#include "output/table_list.h"

#include "output/tables.h"
#include "platform/access_file.h"
#include "platform/connect_text.h"
#include "platform/database.h"
#include "platform/db_exception.h"
#include "platform/file_read.h"

namespace {

CString NoTablesAtAll(const CString& path) {
    return u"'" + path + u"' holds no tables at all: is it an Access database?";
}

}  // namespace

int ListAccessTables(const CString& path, CStringArray& names, CString& message) {
    // A folder, a pipe or a device is refused by the connect, with its reason.
    if (GetPathKind(path) == PathKind::Missing) {
        message = u"cannot open the database '" + path + u"': no such file";
        return 0;
    }
    // Told before the driver opens it, which it does to any file, and then says on the
    // terminal what it could not read.
    if (!CanBeAccessDatabaseFile(path)) {
        message = NoTablesAtAll(path);
        return 0;
    }
    const CString connect =
        u"DRIVER={Microsoft Access Driver (*.mdb)};DBQ=" + OdbcBraced(path.view());
    try {
        CDatabase database;
        database.OpenEx(connect);
        CTables tables(&database);
        tables.typeFilter = u"'TABLE'";
        if (!tables.OpenCatalog(CRecordset::forwardOnly)) {
            message = u"cannot list the tables of '" + path + u"'";
            return 0;
        }
        const int before = names.GetSize();
        if (!tables.IsBOF())
            for (; !tables.IsEOF(); tables.MoveNext()) names.Add(tables.tableName);
        tables.Close();
        // The driver opens any file without complaint; every database has system tables.
        if (names.GetSize() == before) {
            CTables all(&database);
            if (all.OpenCatalog(CRecordset::forwardOnly) && all.IsEOF()) {
                message = NoTablesAtAll(path);
                return 0;
            }
        }
    } catch (const CDBException& error) {
        message = CString::FromUtf8(error.what());
        return 0;
    }
    return 1;
}
