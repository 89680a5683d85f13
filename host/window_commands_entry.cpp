// The export of swhost's window part: its commands are the real ones.
#include <string_view>

#include "host/window_commands.h"

extern "C" __attribute__((visibility("default"))) int SwhostWindowCommand(const char* name,
                                                                          CommandContext& context) {
    for (const Command& command : Commands())
        if (std::string_view(name) == command.name) return command.run(context);
    return 2;
}
