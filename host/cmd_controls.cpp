/*
 * Takes an optional closing time, starts the GUI session, loads the extension library and has it
 * show its controls window. The exit status is 2 for bad arguments, 1 when the session, the
 * library or the window fails, and 0 otherwise.
 */
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/command.h"
#include "host/gui_session.h"
#include "host/library.h"

int RunControls(CommandContext& context) {
    int closeAfterMs = 0;
    const auto& args = context.args;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--close-after" && i + 1 < args.size()) {
            char* end = nullptr;
            double seconds = std::strtod(args[++i].c_str(), &end);
            // A non-null end that is not at the terminator means trailing text, so "5s" is
            // refused. An empty argument converts to 0 and fails the range check.
            if (!end || *end || seconds <= 0 || seconds > 3600) {
                std::fprintf(stderr, "swhost controls: bad time '%s' (seconds, up to 3600)\n",
                             args[i].c_str());
                return 2;
            }
            // The fraction survives the change of unit: 2.5 gives 2500. The limit of 3600 keeps
            // the product at 3,600,000 or less, well within an int.
            closeAfterMs = static_cast<int>(seconds * 1000);
        } else {
            std::fprintf(stderr,
                         "swhost controls: unexpected '%s' (try 'swhost controls --help')\n",
                         args[i].c_str());
            return 2;
        }
    }
    GuiSession gui;
    if (!gui.ok()) {
        std::fprintf(stderr, "swhost controls: %s\n", gui.error().c_str());
        return 1;
    }
    ExtensionLibrary library(context.libraryPath);
    if (!library.ReportOk()) return 1;
    int result = library.ShowControlsDemo(nullptr, closeAfterMs);
    if (result < 0) {
        std::fprintf(stderr, "swhost controls: the library cannot show its controls\n");
        return 1;
    }
    std::printf("closed the controls window\n");
    return 0;
}
