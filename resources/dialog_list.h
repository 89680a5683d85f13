// The dialog templates of the library, each defined in a file of its own.
#pragma once

#include "platform/dialog_template.h"

// The window of "swhost controls": one of each of the dialogs' controls.
extern const DialogTemplate kControlsDemoDialog;
inline constexpr int IDD_CONTROLS_DEMO = 32700;
// Its controls.
inline constexpr int IDC_DEMO_EVENT_COLOR = 1101;
inline constexpr int IDC_DEMO_BORDER_COLOR = 1103;
inline constexpr int IDC_DEMO_FONT = 1105;
inline constexpr int IDC_DEMO_URL = 1107;
inline constexpr int IDC_DEMO_REMEMBER = 1108;
inline constexpr int IDC_DEMO_MESSAGES_GROUP = 1109;
inline constexpr int IDC_DEMO_MESSAGES = 1110;
