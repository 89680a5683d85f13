// The real message box: a wxWidgets dialog, shown while the process runs a GUI application.
#pragma once

// Installs the dialog as the message box hook. Where no GUI application is running (swhost's
// terminal commands) or the call comes from another thread than the main one, messages still
// go to standard error. The dialog has an OK button, the caption "Dayloom", the icon of the
// type's MB_ICON flag (none without one) and the active top-level window as its parent.
void InstallGuiMessageBox();
