// CFileDialog: the platform's dialog for choosing a file to open, in the manner of the host's
// class library, on the toolkit's file chooser.
//
//   CFileDialog dialog(TRUE, u"csv", u"*.csv", OFN_HIDEREADONLY | OFN_EXPLORER | OFN_NOVALIDATE,
//                      u"CSV (*.csv)|*.csv|All files (*.*)|*.*||", page);
//   if (dialog.DoModal() == IDOK) path = dialog.GetPathName();
//
// The filter is the host's: description and pattern alternate, separated by "|", and "||"
// ends the list. "*.*" means every file. A name without an extension that names no file gets
// the default extension. An initial name that is a pattern ("*.csv") only says what to look for:
// the toolkit's chooser has no name field to show it in, so it is not given to it.
#pragma once

#include "platform/cstring.h"

class wxWindow;

// Flags (the host's values); only OFN_FILEMUSTEXIST changes what the chooser does here.
inline constexpr unsigned OFN_HIDEREADONLY = 0x00000004;
inline constexpr unsigned OFN_NOVALIDATE = 0x00000100;
inline constexpr unsigned OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr unsigned OFN_EXPLORER = 0x00080000;

class CFileDialog {
public:
    CFileDialog(bool openFileDialog, const char16_t* defaultExtension, const char16_t* fileName,
                unsigned flags, const char16_t* filter, wxWindow* parent = nullptr);

    // IDOK when a file was chosen, else IDCANCEL.
    int DoModal();
    // The folder the chooser opens in; empty (the default): the toolkit's choice.
    CString initialFolder;
    // The folder to open for a path typed in a box: the path's own folder when that is a
    // folder (a relative path taken from the current folder), else empty.
    static CString FolderOfTypedPath(const CString& typed);
    // The folder to open from a box: the typed path's folder (FolderOfTypedPath), else
    // projectFolder when that is a folder, else the current folder.
    static CString StartFolder(const CString& typed, const CString& projectFolder);
    // The chosen file's full path.
    const CString& GetPathName() const { return pathName_; }

    // The filter as the toolkit's wildcard text: "CSV (*.csv)|*.csv|All files (*.*)|*".
    static CString ToolkitWildcard(const CString& filter);
    // path with ".<extension>" added when its file name has no extension.
    static CString WithDefaultExtension(const CString& path, const CString& extension);

private:
    bool open_;
    CString defaultExtension_;
    CString fileName_;
    unsigned flags_;
    CString filter_;
    wxWindow* parent_;
    CString pathName_;
};
