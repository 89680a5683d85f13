// The commands that open or draw windows (edit, preview, controls) are the only ones that
// need wxWidgets and GTK, so swhost holds them in a window part of its own, swhost.gui.so
// beside it, and opens it only when one of them runs: every other command loads neither.
// The command table lists forwarders (window_commands_loader.cpp); the part runs the
// commands themselves.
#pragma once

#include "host/cli/command.h"

// The commands themselves, in the part.
int RunEditWindow(CommandContext& context);
int RunPreviewWindow(CommandContext& context);
int RunControlsWindow(CommandContext& context);

// The part's export: runs the window command of that name with context; 2 for another name.
using WindowCommandEntry = int (*)(const char* name, CommandContext& context);
inline constexpr const char* kWindowCommandEntry = "SwhostWindowCommand";
inline constexpr const char* kWindowPartFile = "swhost.gui.so";
