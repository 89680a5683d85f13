// The export of swhost's window part.
#include <string_view>

#include "host/cli/window_commands.h"

// C linkage keeps the name unmangled, so the loader's dlsym finds it by the text in
// kWindowCommandEntry.
extern "C" __attribute__((visibility("default"))) int SwhostWindowCommand(const char* name,
                                                                          CommandContext& context) {
    const struct {
        std::string_view name;
        int (*run)(CommandContext&);
    } commands[] = {
        {"edit", RunEditWindow}, {"preview", RunPreviewWindow}, {"controls", RunControlsWindow}};
    for (const auto& command : commands)
        if (command.name == name) return command.run(context);
    return 2;
}
