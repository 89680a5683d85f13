// Opening a document with the desktop's viewer, as the host platform's shell does. For a
// window that must tell the user when no viewer could show the document, controls/
// document_viewer.h runs the same program and watches it.
#pragma once

#include "platform/cstring.h"

// The program that opens documents: $DAYLOOM_OPEN_COMMAND when set and not empty, else
// "xdg-open", the desktop's choice of viewer for the document's type.
CString DocumentOpenCommand();

// Starts the opener with path as its one argument (no shell: the path is never read as a
// command) and returns at once; the opener runs on by itself and its outcome is not awaited.
// False only when the process could not be started at all; a missing document or viewer is
// the opener's to report.
bool ShellOpenDocument(const CString& path);
