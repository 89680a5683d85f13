#include "ui/help_file.h"

#include "core/module.h"
#include "platform/shell_open.h"

CString HelpDocumentPath(const CString& libraryPath) {
    CString path = libraryPath;
    // ".swx64" first, or its first four letters would be replaced on their own.
    path.Replace(u".swx64", u".pdf");
    path.Replace(u".swx", u".pdf");
    path.Replace(u".uswx", u".pdf");
    return path;
}

void OpenHelpFile() { ShellOpenDocument(HelpDocumentPath(GetLibraryFilePath())); }
