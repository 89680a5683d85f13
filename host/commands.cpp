#include "host/command.h"

#include <cstdio>

int RunInfo(CommandContext& context);
int RunPublish(CommandContext& context);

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
         "  SITE_DIR/index.html with its script and style files.\n",
         RunPublish},
    };
    return commands;
}

bool WantsHelp(const Command& command, const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            std::printf("usage: swhost %s", command.usage);
            return true;
        }
    }
    return false;
}
