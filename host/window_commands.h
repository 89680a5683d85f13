// The commands that open or draw windows (edit, preview, controls) are the only ones that
// need wxWidgets and GTK, so swhost holds them in a window part of its own, swhost.gui.so
// beside it, and opens it only when one of them runs: every other command loads neither.
#pragma once

#include "host/command.h"

// The part's export: runs the window command of that name (its own table's) with context.
using WindowCommandEntry = int (*)(const char* name, CommandContext& context);
inline constexpr const char* kWindowCommandEntry = "SwhostWindowCommand";
inline constexpr const char* kWindowPartFile = "swhost.gui.so";
