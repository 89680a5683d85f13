#include "ui/help_file.h"

#include "controls/document_viewer.h"
#include "core/module.h"

CString HelpDocumentPath(const CString& libraryPath) {
    CString path = libraryPath;
    // ".swx64" first, or its first four letters would be replaced on their own.
    path.Replace(u".swx64", u".pdf");
    path.Replace(u".swx", u".pdf");
    path.Replace(u".uswx", u".pdf");
    return path;
}

void OpenHelpFile() { OpenInViewer(HelpDocumentPath(GetLibraryFilePath())); }
