// The program that opens documents with the desktop's viewer, as the host platform's shell
// does (controls/document_viewer.h runs it).
#pragma once

#include "platform/cstring.h"

// The program that opens documents: $DAYLOOM_OPEN_COMMAND when set and not empty, else
// "xdg-open", the desktop's choice of viewer for the document's type.
CString DocumentOpenCommand();
