/*
 * Answers the simpler host calls, many with a fixed number or an empty text, and stores what the
 * host hands over in plain members. Getters read those members directly, so a stored name or path
 * shows at the next call.
 */
#include "core/extension.h"

int CSitewrightExtension::GetVersion() { return 10; }
int CSitewrightExtension::UseDIV() { return 1; }
int CSitewrightExtension::IncludePngFix() { return 0; }
// A count of 0 goes with GetURL returning an empty text and SetURL dropping its argument.
int CSitewrightExtension::GetURLCount() { return 0; }
int CSitewrightExtension::GetDisplayMode() { return fullWidth; }

CString CSitewrightExtension::GetBeginOfBodyHTML() { return CString(); }
CString CSitewrightExtension::GetBkColor() { return CString(); }
CString CSitewrightExtension::GetBkImage() { return CString(); }
CString CSitewrightExtension::GetEndOfBodyHTML() { return CString(); }
CString CSitewrightExtension::GetStartofPageHTML() { return CString(); }
CString CSitewrightExtension::GetURL(int) { return CString(); }
CString CSitewrightExtension::GetUniqueName() { return uniqueName; }
CString CSitewrightExtension::GetDocumentReadyScript() { return CString(); }
CString CSitewrightExtension::GetTheme() { return CString(); }

void CSitewrightExtension::IncludeResource(CStringArray&) {}
void CSitewrightExtension::SetRootFolder(const char16_t* folder) { rootFolder = folder; }
void CSitewrightExtension::SetSharedFolder(const char16_t*) {}
void CSitewrightExtension::SetStyleSheet(const char16_t*) {}
void CSitewrightExtension::SetUniqueName(const char16_t* name) { uniqueName = name; }
void CSitewrightExtension::SetURL(int, const char16_t*) {}

void CSitewrightExtension::SetID(int id) { objectId = id; }

// The path is reported as an asset only while the source is a local CSV file; GetAssetFileName
// itself checks neither source nor index.
int CSitewrightExtension::GetAssetCount() { return dataSource == CsvLocal ? 1 : 0; }
CString CSitewrightExtension::GetAssetFileName(int) { return localFilePath; }
void CSitewrightExtension::SetAssetFileName(int, const char16_t* fileName) {
    localFilePath = fileName;
}

void CSitewrightExtension::SetPublishFolders(CStringArray& folders) {
    // Emptied first, so each call replaces the earlier records instead of adding to them.
    publishFolders.RemoveAll();
    for (const CString& record : folders) publishFolders.Add(record);
}
