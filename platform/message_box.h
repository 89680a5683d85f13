// Message boxes of the platform layer. Without a GUI the text goes to standard
// error; the GUI layer installs a real box through the hook.
#pragma once

#include "platform/command_ids.h"
#include "platform/cstring.h"

// Button and icon flags, combined with |.
inline constexpr unsigned MB_OK = 0x00000000;
inline constexpr unsigned MB_YESNO = 0x00000004;  // answered IDYES or IDNO
inline constexpr unsigned MB_TYPEMASK = 0x0000000F;  // the button flags of a type
inline constexpr unsigned MB_ICONERROR = 0x00000010;
inline constexpr unsigned MB_ICONQUESTION = 0x00000020;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x00000030;
inline constexpr unsigned MB_ICONINFORMATION = 0x00000040;
inline constexpr unsigned MB_ICONMASK = 0x000000F0;  // the icon flags of a type

// Shows text with the given flags and returns the button chosen. Installed by the GUI layer.
using MessageBoxHook = int (*)(const CString& text, unsigned type);

// Installs hook (null: back to standard error) and returns the one it replaces.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

// Shows the text through the installed hook; without one, prints it as one line
// (UTF-8) to standard error and returns IDOK (which is neither IDYES nor IDNO: a caller
// that asks must take it as the answer that changes nothing).
int AfxMessageBox(const CString& text, unsigned type = MB_OK);

// What AfxMessageBox does without a hook: prints the text as one line (UTF-8) to
// standard error and returns IDOK. For hooks that cannot show a box at the moment.
int PrintMessageBox(const CString& text);
