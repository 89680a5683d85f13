#include "platform/message_box_gui.h"

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/thread.h>
#include <wx/toplevel.h>

#include "platform/message_box.h"

namespace {

long IconStyle(unsigned type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONERROR:
            return wxICON_ERROR;
        case MB_ICONQUESTION:
            return wxICON_QUESTION;
        case MB_ICONEXCLAMATION:
            return wxICON_EXCLAMATION;
        case MB_ICONINFORMATION:
            return wxICON_INFORMATION;
        default:
            // Without this wx picks an icon of its own.
            return wxICON_NONE;
    }
}

int ShowDialog(const CString& text, unsigned type) {
    // GTK may only be touched from the main thread, and only once a GUI application runs.
    // Not wxTheApp: it casts a console application to wxApp.
    const wxAppConsole* application = wxAppConsole::GetInstance();
    if (!application || !application->IsGUI() || !wxIsMainThread()) return PrintMessageBox(text);
    // Without an active window wx falls back to the application's main window itself.
    wxWindow* parent = wxGetTopLevelParent(wxGetActiveWindow());
    const bool yesNo = (type & MB_TYPEMASK) == MB_YESNO;
    wxMessageDialog dialog(parent, wxString::FromUTF8(text.ToUtf8()), "Dayloom",
                           (yesNo ? wxYES_NO : wxOK) | IconStyle(type));
    const int answer = dialog.ShowModal();
    if (yesNo) return answer == wxID_YES ? IDYES : IDNO;
    // OK is the only button; closing the box any other way means the same.
    return IDOK;
}

}  // namespace

void InstallGuiMessageBox() { SetMessageBoxHook(&ShowDialog); }
