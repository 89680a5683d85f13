#include "host/gui/warnings_box.h"

#include <wx/msgdlg.h>  // before the generic box, which needs its base
#include <wx/generic/msgdlgg.h>

#include "platform/window.h"
#include "platform/window_front.h"

WarningsAnswer AskAboutWarnings(CWnd& parent, const std::vector<std::string>& warnings) {
    std::string text;
    for (const std::string& line : warnings) text += line + "\n";
    // wx's own box, in front with the focus like the library's boxes.
    wxGenericMessageDialog box(
        static_cast<wxWindow*>(parent.GetSafeHwnd()),
        wxString::FromUTF8("The visitor will not see the calendar as meant:\n\n" + text +
                           "\nGo back to the settings, keep them as they are, "
                           "or cancel the changes?"),
        "Dayloom warnings", wxYES_NO | wxCANCEL | wxYES_DEFAULT | wxICON_WARNING);
    box.SetYesNoCancelLabels("&Go back", "&Keep", "Cancel");
    const int answer = ShowModalInFront(box);
    return answer == wxID_YES  ? WarningsAnswer::GoBack
           : answer == wxID_NO ? WarningsAnswer::Keep
                               : WarningsAnswer::Cancel;
}
