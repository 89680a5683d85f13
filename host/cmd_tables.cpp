#include <cstdio>

#include "host/command.h"
#include "output/tables.h"
#include "platform/connect_text.h"
#include "platform/database.h"
#include "platform/db_exception.h"
#include "platform/file_read.h"

// Lists the user tables the way the General page fills its Table list.
int RunTables(CommandContext& context) {
    if (context.args.size() != 1) {
        std::fprintf(stderr,
                     "swhost tables: give one database file (try 'swhost tables --help')\n");
        return 2;
    }
    const CString path = CString::FromUtf8(context.args[0]);
    // A folder, a pipe or a device is refused by the connect, with its reason.
    if (GetPathKind(path) == PathKind::Missing) {
        std::fprintf(stderr, "swhost tables: cannot open the database '%s': no such file\n",
                     context.args[0].c_str());
        return 1;
    }
    const CString connect =
        u"DRIVER={Microsoft Access Driver (*.mdb)};DBQ=" + OdbcBraced(path.view());
    try {
        CDatabase database;
        database.OpenEx(connect);
        CTables tables(&database);
        tables.typeFilter = u"'TABLE'";
        if (!tables.OpenCatalog(CRecordset::forwardOnly)) {
            std::fprintf(stderr, "swhost tables: cannot list the tables of '%s'\n",
                         context.args[0].c_str());
            return 1;
        }
        bool listed = false;
        if (!tables.IsBOF())
            for (; !tables.IsEOF(); tables.MoveNext()) {
                std::printf("%s\n", tables.tableName.ToUtf8().c_str());
                listed = true;
            }
        tables.Close();
        // The driver opens any file without complaint; every database has system tables.
        if (!listed) {
            CTables all(&database);
            if (all.OpenCatalog(CRecordset::forwardOnly) && all.IsEOF()) {
                std::fprintf(stderr,
                             "swhost tables: '%s' holds no tables at all: is it an Access "
                             "database?\n",
                             context.args[0].c_str());
                return 1;
            }
        }
    } catch (const CDBException& error) {
        std::fprintf(stderr, "swhost tables: %s\n", error.what());
        return 1;
    }
    return 0;
}
