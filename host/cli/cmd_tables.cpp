/*
 * Prints the table names of one database file, one per line; the reading is done by the extension
 * library, so the library has to load first.
 */
#include <cstdio>

#include "host/cli/arguments.h"
#include "host/cli/command.h"
#include "host/library/library.h"

// Lists the user tables the way the General page fills its Table list.
int RunTables(CommandContext& context) {
    Arguments args;
    if (auto error = args.Parse(context.args, {});
        error || (error = args.ExpectWords({"FILE.mdb"})))
        return UsageError("tables", *error);
    ExtensionLibrary library(context.libraryPath);
    if (!library.ReportOk()) return 1;
    CStringArray names;
    CString message;
    // Both results come back through pointers: names is used on success, message only on failure.
    if (!library.ListTables(CString::FromUtf8(args.words()[0]), &names, &message)) {
        std::fprintf(stderr, "swhost tables: %s\n", message.ToUtf8().c_str());
        return 1;
    }
    // Bare names without a heading keep the output easy to pipe into another program.
    for (const CString& name : names) std::printf("%s\n", name.ToUtf8().c_str());
    return 0;
}
