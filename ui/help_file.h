// The help document: a PDF beside the library file, opened with the desktop's viewer.
#pragma once

#include "platform/cstring.h"

// The document's path for the library at libraryPath: every ".swx64", then every ".swx",
// then every ".uswx" replaced by ".pdf", anywhere in the path and with case kept, so
// "/opt/Tools/Calendar.swx64" gives "/opt/Tools/Calendar.pdf".
CString HelpDocumentPath(const CString& libraryPath);

// Opens the help document of this library in the desktop's viewer (controls/
// document_viewer.h); a message box says so when that fails. The caller goes on either way.
void OpenHelpFile();
