// swhost: a stand-in for the host application. It loads the extension library,
// drives it through its exports and virtual operations, and publishes sites.
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "host/cli/command.h"
#include "host/library/library.h"

namespace {

// Goes to standard output both when help is asked for and when no command is given; main picks the
// status, 0 or 2.
void PrintUsage() {
    std::printf(
        "usage: swhost [--library PATH] COMMAND [ARGS...]\n"
        "\n"
        "Loads the calendar extension library (default: Dayloom.swx64 beside swhost,\n"
        "or $DAYLOOM_LIBRARY) and runs COMMAND:\n\n");
    for (const Command& command : Commands())
        std::printf("  %-10s %s\n", command.name, command.summary);
    std::printf(
        "\nA site from nothing: three pages, one in a folder, and a calendar:\n"
        "    swhost new club.swp Home Fixtures \"About us/Contact\"\n"
        "    swhost calendars club.swp add Fixtures\n"
        "    swhost publish club.swp site\n"
        "    swhost open club.swp\n");
    std::printf("\n'swhost COMMAND --help' describes a command.\n");
}

}  // namespace

int main(int argc, char** argv) {
    CommandContext context;
    context.libraryPath = DefaultLibraryPath();
    int i = 1;
    // Reads options up to the command name only; later ones belong to the command. For '--library
    // L show club.swp', i steps from 1 over the path to 3, the name is "show" and args holds
    // "club.swp".
    for (; i < argc && argv[i][0] == '-'; ++i) {
        std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            PrintUsage();
            return 0;
        }
        // As the last argument, --library has no path to take and is reported as an unknown
        // option.
        if (option == "--library" && i + 1 < argc) {
            context.libraryPath = argv[++i];
            continue;
        }
        std::fprintf(stderr, "swhost: unknown option '%s'\n", argv[i]);
        return 2;
    }
    if (i >= argc) {
        PrintUsage();
        return 2;
    }
    std::string name = argv[i++];
    for (const Command& command : Commands()) {
        if (name != command.name) continue;
        context.args.assign(argv + i, argv + argc);
        // Must come before run, so that asking for help changes nothing.
        if (WantsHelp(command, context.args)) return 0;
        try {
            return command.run(context);
        } catch (const std::runtime_error& error) {
            // Turns a std::runtime_error, or a type derived from it such as
            // std::filesystem::filesystem_error, into a message and status 1.
            std::fprintf(stderr, "swhost %s: %s\n", command.name, error.what());
            return 1;
        }
    }
    std::fprintf(stderr, "swhost: unknown command '%s' (try 'swhost --help')\n", name.c_str());
    return 2;
}
