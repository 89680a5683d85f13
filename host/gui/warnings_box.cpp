#include "host/gui/warnings_box.h"

#include <wx/msgdlg.h>

#include "platform/window.h"

WarningsAnswer AskAboutWarnings(CWnd& parent, const std::vector<std::string>& warnings) {
    std::string text;
    for (const std::string& line : warnings) text += line + "\n";
    wxMessageDialog box(static_cast<wxWindow*>(parent.GetSafeHwnd()),
                        wxString::FromUTF8("The visitor will not see the calendar as meant:\n\n" +
                                           text +
                                           "\nGo back to the settings, keep them as they are, "
                                           "or cancel the changes?"),
                        "Dayloom warnings", wxYES_NO | wxCANCEL | wxYES_DEFAULT | wxICON_WARNING);
    box.SetYesNoCancelLabels("&Go back", "&Keep", "Cancel");
    const int answer = box.ShowModal();
    return answer == wxID_YES  ? WarningsAnswer::GoBack
           : answer == wxID_NO ? WarningsAnswer::Keep
                               : WarningsAnswer::Cancel;
}
