/*
 * Prints the user tables of one database file to stdout, one name per line, leaving the reading of
 * the file to the extension library.
 */
#include <cstdio>

#include "host/command.h"
#include "host/library.h"

// Lists the user tables the way the General page fills its Table list.
int RunTables(CommandContext& context) {
    if (context.args.size() != 1) {
        std::fprintf(stderr,
                     "swhost tables: give one database file (try 'swhost tables --help')\n");
        return 2;
    }
    ExtensionLibrary library(context.libraryPath);
    if (!library.ReportOk()) return 1;
    CStringArray names;
    CString message;
    // The call yields either the names or, on failure, the message shown to the user.
    if (!library.ListTables(CString::FromUtf8(context.args[0]), &names, &message)) {
        std::fprintf(stderr, "swhost tables: %s\n", message.ToUtf8().c_str());
        return 1;
    }
    for (const CString& name : names) std::printf("%s\n", name.ToUtf8().c_str());
    return 0;
}
