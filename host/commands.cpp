/*
 * Holds the table of swhost commands, pairing a name and its help texts with the function that
 * runs it, and answers requests for a command's help. A new command needs a declaration here and
 * an entry in the table.
 */
#include <cstdio>

#include "host/command.h"

int RunInfo(CommandContext& context);
int RunOutline(CommandContext& context);
int RunPreview(CommandContext& context);
int RunPublish(CommandContext& context);
int RunServe(CommandContext& context);
int RunTables(CommandContext& context);

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference and pointers into it.
const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"info", "describe the extension library",
         "info [--bitmap FILE.png]\n"
         "  Prints the library's description and toolbar text; --bitmap writes the toolbar\n"
         "  bitmap as a PNG file.\n",
         RunInfo},
        {"publish", "publish a site with one new calendar",
         "publish SITE_DIR [NAME=VALUE...]\n"
         "  Creates a calendar with its defaults, applies the settings given, and writes\n"
         "  SITE_DIR/index.html (index.php when the events are read on the server) with its\n"
         "  script and style files.\n",
         RunPublish},
        {"serve", "look at a published site through PHP's built-in web server",
         "serve SITE_DIR [--port N]\n"
         "  Runs 'php -S 127.0.0.1:N -t SITE_DIR' in the foreground (default port 8080), so\n"
         "  that pages whose events are read on the server (CSV, MySQL or JSON online) work.\n"
         "  Ctrl-C stops it.\n",
         RunServe},
        {"tables", "list the tables of an Access database",
         "tables FILE.mdb\n"
         "  Prints the user tables of the database, one per line, as the General page offers\n"
         "  them for the Access source (needs the Access ODBC driver registered).\n",
         RunTables},
        {"outline", "show the site outline a calendar is given",
         "outline [PROJECT]\n"
         "  Hands a calendar the outline of the project's pages (sample pages when no\n"
         "  project is given) and prints the tree the calendar read from it: the folders\n"
         "  and pages its page picker offers.\n",
         RunOutline},
        {"preview", "draw a calendar's placeholder into a PNG file",
         "preview [PROJECT] --png FILE [--size WxH]\n"
         "  Draws the placeholder the page editor shows for a calendar (a new one when no\n"
         "  project is given) over white, WxH pixels (default 300x200), into FILE.\n",
         RunPreview},
    };
    return commands;
}

// Looks through the whole list, so --help counts wherever it stands, even where an option's value
// is expected, as in "preview --png --help". True means the usage has already been printed and the
// command need not run.
bool WantsHelp(const Command& command, const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            // The usage text starts with the command's own name and ends with a line break, so
            // just the program name is put before it.
            std::printf("usage: swhost %s", command.usage);
            return true;
        }
    }
    return false;
}
