/*
 * Has the library show its controls in a window, with an optional time limit typed in seconds and
 * passed on in milliseconds. The arguments, the GUI session and the library are checked in that
 * order, and the first that fails ends the run.
 */
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/cli/arguments.h"
#include "host/cli/command.h"
#include "host/gui/gui_session.h"
#include "host/library/library.h"

int RunControlsWindow(CommandContext& context) {
    constexpr Option kOptions[] = {{"--close-after", "SECONDS"}};
    Arguments args;
    if (auto error = args.Parse(context.args, kOptions); error || (error = args.ExpectWords({})))
        return UsageError("controls", *error);
    int closeAfterMs = 0;
    if (const std::string* time = args.Value("--close-after")) {
        char* end = nullptr;
        double seconds = std::strtod(time->c_str(), &end);
        // Text left after the number, as in "5s", is refused through *end; empty text reads as 0
        // and is refused as not positive. The upper limit keeps the product below at most 3600000,
        // which fits an int; 2.5 becomes 2500.
        if (!end || *end || seconds <= 0 || seconds > 3600) {
            std::fprintf(stderr, "swhost controls: bad time '%s' (seconds, up to 3600)\n",
                         time->c_str());
            return 2;
        }
        closeAfterMs = static_cast<int>(seconds * 1000);
    }
    // Declared before the library so that it is destroyed after it.
    GuiSession gui;
    if (!gui.ok()) {
        std::fprintf(stderr, "swhost controls: %s\n", gui.error().c_str());
        return 1;
    }
    ExtensionLibrary library(context.libraryPath);
    if (!library.ReportOk()) return 1;
    int result = library.ShowControlsDemo(nullptr, closeAfterMs);
    // A negative result means nothing could be shown; zero and above count as a window that was
    // closed.
    if (result < 0) {
        std::fprintf(stderr, "swhost controls: the library cannot show its controls\n");
        return 1;
    }
    std::printf("closed the controls window\n");
    return 0;
}
