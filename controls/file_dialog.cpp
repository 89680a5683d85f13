/*
 * Runs the toolkit's file chooser from the host's filter string, flags and default extension, and
 * leaves the chosen path in pathName_. DoModal converts the filter with ToolkitWildcard beforehand
 * and may complete the name with WithDefaultExtension afterwards. StartFolder and its helper
 * FolderOfTypedPath work out where to begin looking, but DoModal does not call them: it takes
 * initialFolder as it stands.
 */
#include "controls/file_dialog.h"

#include <wx/filedlg.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "controls/wx_text.h"
#include "platform/command_ids.h"
#include "platform/file_read.h"
#include "platform/window_front.h"

CFileDialog::CFileDialog(bool openFileDialog, const char16_t* defaultExtension,
                         const char16_t* fileName, unsigned flags, const char16_t* filter,
                         wxWindow* parent)
    : open_(openFileDialog),
      defaultExtension_(defaultExtension),
      fileName_(fileName),
      flags_(flags),
      filter_(filter),
      parent_(parent) {}

// Parts alternate between description and pattern, so "All|*.*||" becomes "All|*". Only an odd
// part that is exactly "*.*" changes; a description reading the same, or a longer pattern such as
// "*.txt;*.*", is kept.
CString CFileDialog::ToolkitWildcard(const CString& filter) {
    std::u16string_view text = filter.view();
    // The list ends at its first empty part ("||").
    text = text.substr(0, text.find(u"||"));
    std::u16string wildcard;
    for (size_t part = 0;; ++part) {
        const size_t bar = text.find(u'|');
        std::u16string_view piece = text.substr(0, bar);
        // The toolkit's "*.*" asks for a dot in the name; the host's means every file.
        if (part % 2 == 1 && piece == u"*.*") piece = u"*";
        wildcard += piece;
        // Leaving before the bar is added keeps the result from ending in one.
        if (bar == std::u16string_view::npos) break;
        wildcard += u'|';
        text.remove_prefix(bar + 1);
    }
    return CString(std::move(wildcard));
}

CString CFileDialog::WithDefaultExtension(const CString& path, const CString& extension) {
    if (extension.IsEmpty()) return path;
    CString name = path.Mid(path.ReverseFind(u'/') + 1);
    // Only the name after the last slash is searched for a dot: with "txt", "/a.b/notes" becomes
    // "/a.b/notes.txt", while "notes." and ".notes" stay as they are.
    if (name.IsEmpty() || name.Find(u'.') >= 0) return path;
    return path + u"." + extension;
}

CString CFileDialog::FolderOfTypedPath(const CString& typed) {
    if (typed.IsEmpty()) return CString();
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(typed.ToUtf8(), error);
    if (error) return CString();
    // A typed folder is itself the place to look.
    if (!std::filesystem::is_directory(path, error)) path = path.parent_path();
    // Just one level is climbed: "/tmp/new.txt" gives "/tmp", but if "/tmp/none" does not exist,
    // "/tmp/none/new.txt" gives an empty result.
    if (!std::filesystem::is_directory(path, error)) return CString();
    return CString::FromUtf8(path.lexically_normal().string());
}

// Tries the typed path, then the project's folder, then the current folder; the result is empty
// when all of them fail.
CString CFileDialog::StartFolder(const CString& typed, const CString& projectFolder) {
    CString folder = FolderOfTypedPath(typed);
    if (folder.IsEmpty() && !projectFolder.IsEmpty()) {
        std::error_code error;
        std::filesystem::path project =
            std::filesystem::path(projectFolder.ToUtf8()).lexically_normal();
        // A trailing slash leaves the path without a last name: "/work/plan/" is cut to
        // "/work/plan".
        if (!project.has_filename()) project = project.parent_path();
        // A relative folder would name another place from every current folder.
        if (project.is_absolute() && std::filesystem::is_directory(project, error))
            folder = CString::FromUtf8(project.string());
    }
    if (folder.IsEmpty()) {
        std::error_code error;
        const std::filesystem::path current = std::filesystem::current_path(error);
        if (!error) folder = CString::FromUtf8(current.string());
    }
    return folder;
}

int CFileDialog::DoModal() {
    long style = open_ ? wxFD_OPEN : wxFD_SAVE;
    if (open_ && (flags_ & OFN_FILEMUSTEXIST)) style |= wxFD_FILE_MUST_EXIST;
    // A name with wildcards is a pattern, not a file, so the chooser opens with no name filled in.
    CString initialName = fileName_.FindOneOf(u"*?") >= 0 ? CString() : fileName_;
    wxFileDialog dialog(parent_, wxFileSelectorPromptStr, ToWx(initialFolder), ToWx(initialName),
                        ToWx(ToolkitWildcard(filter_)), style);
    BringToFrontWhenShown(&dialog);
    const int result = dialog.ShowModal();
    GiveFocusBack(parent_);
    // On cancel pathName_ keeps its earlier value.
    if (result != wxID_OK) return IDCANCEL;
    pathName_ = CString::FromUtf8(dialog.GetPath().utf8_string());
    // A file that is there is taken as it is named.
    if (GetPathKind(pathName_) != PathKind::File)
        pathName_ = WithDefaultExtension(pathName_, defaultExtension_);
    return IDOK;
}
