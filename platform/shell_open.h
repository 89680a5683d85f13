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

// Starts the opener with path as its one argument as a child of the caller, in a session of its
// own, so that a Ctrl-C meant for the caller does not close the browser the opener starts; the
// caller waits for it (waitpid) to learn whether it could open the document. Its process id,
// or -1 when no process could be made. An opener that cannot be run ends with status 127.
int StartDocumentOpener(const CString& path);
