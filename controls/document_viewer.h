// Opening a document in the desktop's viewer (platform/shell_open.h names the program) and
// telling the user when that fails: the opener runs as a child of this process, watched by
// the event loop, which reaps it when it ends (no child is left defunct); when it ends with a
// failure, a message box names the document's path and the opener's reason.
#pragma once

#include <string>

#include "platform/cstring.h"

// Starts the opener with path as its one argument (no shell reads the path) and returns at
// once; the outcome arrives later through the event loop.
void OpenInViewer(const CString& path);

// What the box says when the opener ended with status (negative, or 127 and more: it could
// not be run) and wrote errors (its standard error, UTF-8): "Cannot open the help document",
// the document's path, and the opener's last line of error, else what its status means.
CString ViewerFailureText(const CString& path, int status, const std::string& errors);
