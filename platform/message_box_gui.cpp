#include "platform/message_box_gui.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>
#include <wx/arrstr.h>
#include <wx/dcscreen.h>
#include <wx/settings.h>
#include <wx/thread.h>
#include <wx/toplevel.h>

#include "platform/message_box.h"
#include "platform/window_front.h"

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

// The box belongs to the dialog that runs at the moment (the newest modal one), so that it
// stands in front of it; else to the window with the focus. Without either wx would fall
// back to the application's main window itself.
wxWindow* Owner() {
    for (auto node = wxTopLevelWindows.GetLast(); node; node = node->GetPrevious()) {
        auto* dialog = dynamic_cast<wxDialog*>(node->GetData());
        if (dialog && dialog->IsModal() && !dialog->IsBeingDeleted()) return dialog;
    }
    return wxGetTopLevelParent(wxGetActiveWindow());
}

// The text broken into lines of at most about 60 characters at word boundaries: a box as
// wide as a long message would leave the screen.
wxString Wrapped(const wxString& text) {
    wxScreenDC dc;
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    const int widthMax = 60 * dc.GetCharWidth();
    wxString wrapped;
    for (const wxString& paragraph : wxSplit(text, '\n', '\0')) {
        if (!wrapped.empty()) wrapped += '\n';
        wxString line;
        for (const wxString& word : wxSplit(paragraph, ' ', '\0')) {
            const wxString longer = line.empty() ? word : line + ' ' + word;
            if (!line.empty() && dc.GetTextExtent(longer).x > widthMax) {
                wrapped += line + '\n';
                line = word;
            } else {
                line = longer;
            }
        }
        wrapped += line;
    }
    return wrapped;
}

int ShowDialog(const CString& text, unsigned type) {
    // GTK may only be touched from the main thread, and only once a GUI application runs.
    // Not wxTheApp: it casts a console application to wxApp.
    const wxAppConsole* application = wxAppConsole::GetInstance();
    if (!application || !application->IsGUI() || !wxIsMainThread()) return PrintMessageBox(text);
    // wx's own box, not GTK's: GTK's message dialogs show no icon.
    wxWindow* owner = Owner();
    const bool yesNo = (type & MB_TYPEMASK) == MB_YESNO;
    wxGenericMessageDialog dialog(owner, Wrapped(wxString::FromUTF8(text.ToUtf8())), "Dayloom",
                                  (yesNo ? wxYES_NO : wxOK) | wxCENTRE | IconStyle(type));
    const int answer = ShowModalInFront(dialog);
    if (yesNo) return answer == wxID_YES ? IDYES : IDNO;
    // OK is the only button; closing the box any other way means the same.
    return IDOK;
}

}  // namespace

void InstallGuiMessageBox() { SetMessageBoxHook(&ShowDialog); }
