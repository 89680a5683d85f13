/*
 * Looks up a file name's extension, ignoring case, in publishFolders records of the form
 * "extension|folder" and returns the folder, or an empty string.
 */
#include <algorithm>

#include "core/extension.h"

CString CSitewrightExtension::GetPublishSubFolder(const char16_t* fileName) {
    CString result;
    CString name(fileName);
    // The extension belongs to the last path component only.
    int slash = std::max(name.ReverseFind(u'/'), name.ReverseFind(u'\\'));
    CString last = name.Mid(slash + 1);
    int dot = last.ReverseFind(u'.');
    if (dot < 0) return result;
    CString extension = last.Mid(dot);
    extension.MakeLower();
    extension.Remove(u'.');
    for (int i = 0; i < publishFolders.GetSize(); ++i) {
        CString& record = publishFolders.ElementAt(i);
        record.MakeLower();
        CString kind;
        ExtractField(record, 0, u'|', kind);
        // The loop goes on after a match, so the last matching record wins, even one without a
        // folder, which empties result.
        if (kind == extension) ExtractField(record, 1, u'|', result);
    }
    return result;
}
