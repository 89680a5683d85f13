/*
 * Opens one calendar of a project in its settings sheet over a page editor window, and has the
 * project saved only when the settings differ at the end and the designer did not cancel. The work
 * runs in the callback given to EditProject, whose return value says whether to save. Two
 * snapshots taken before the sheet opens, the serialized record and the report, are what each
 * confirmed sheet is compared with.
 */
#include <wx/frame.h>
#include <wx/msgdlg.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "host/command.h"
#include "host/gui_session.h"
#include "host/library.h"
#include "host/page_editor.h"
#include "host/project.h"
#include "host/project_edit.h"
#include "host/project_outline.h"
#include "host/project_report.h"
#include "host/report.h"
#include "host/sitewright_extension.h"
#include "host/typed_settings.h"
#include "platform/archive.h"
#include "platform/window.h"

namespace {

// The calendar's settings record, as a project stores it.
std::vector<uint8_t> Record(CSitewrightExtension& calendar) {
    std::vector<uint8_t> bytes;
    MemorySink sink(bytes);
    CArchive archive(sink, CArchive::store);
    calendar.Serialize(archive);
    // The flush comes before the return so that bytes still held by the archive reach the vector;
    // a short record would spoil the comparison in RunEdit.
    archive.Flush();
    return bytes;
}

// What the designer answers to the warnings of a confirmed sheet.
enum class Answer { GoBack, Keep, Cancel };

Answer AskAboutWarnings(wxWindow* parent, const std::vector<std::string>& warnings) {
    std::string text;
    for (const std::string& line : warnings) text += line + "\n";
    wxMessageDialog box(parent,
                        wxString::FromUTF8("The visitor will not see the calendar as meant:\n\n" +
                                           text +
                                           "\nGo back to the settings, keep them as they are, "
                                           "or cancel the changes?"),
                        "Dayloom warnings", wxYES_NO | wxCANCEL | wxYES_DEFAULT | wxICON_WARNING);
    // Only the labels change: "Go back" still answers wxID_YES and "Keep" wxID_NO. Any other
    // answer, such as closing the box, counts as Cancel.
    box.SetYesNoCancelLabels("&Go back", "&Keep", "Cancel");
    const int answer = box.ShowModal();
    return answer == wxID_YES ? Answer::GoBack : answer == wxID_NO ? Answer::Keep : Answer::Cancel;
}

}  // namespace

int RunEdit(CommandContext& context) {
    std::string projectPath, calendarId;
    const auto& args = context.args;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--calendar" && i + 1 < args.size()) {
            calendarId = args[++i];
        } else if (args[i][0] != '-' && projectPath.empty()) {
            projectPath = args[i];
        } else {
            std::fprintf(stderr, "swhost edit: unexpected '%s' (try 'swhost edit --help')\n",
                         args[i].c_str());
            return 2;
        }
    }
    if (projectPath.empty()) {
        std::fprintf(stderr, "swhost edit: missing PROJECT (try 'swhost edit --help')\n");
        return 2;
    }
    GuiSession gui;
    if (!gui.ok()) {
        std::fprintf(stderr, "swhost edit: %s\n", gui.error().c_str());
        return 1;
    }
    ExtensionLibrary library(context.libraryPath);
    if (!library.ReportOk()) return 1;
    bool changed = false;
    int status = EditProject("edit", library, projectPath, [&](Project& project) {
        std::vector<ProjectCalendar*> calendars = project.Calendars();
        ProjectCalendar* item = calendarId.empty()
                                    ? (calendars.empty() ? nullptr : calendars.front())
                                    : project.FindCalendar(calendarId);
        if (!item) {
            std::fprintf(stderr, "swhost edit: the project has no calendar%s%s\n",
                         calendarId.empty() ? "" : " ", calendarId.c_str());
            return 1;
        }
        // The outline is handed over before the sheet opens, so the calendar can already read the
        // project's pages there.
        HandProjectOutline(project);
        CSitewrightExtension& calendar = *item->calendar;
        const std::vector<uint8_t> before = Record(calendar);
        Report reportBefore;
        ReportProjectCalendar(reportBefore, project, *item, true);
        wxFrame* editor = OpenPageEditor(
            calendar, "swhost - " + projectPath + " - " + project.PageOf(*item)->name);
        CWnd parent(editor);
        // The warnings that the confirmed settings bring are shown before they are kept; the
        // designer may go back to the sheet, which opens on what was typed.
        Answer answer = Answer::Keep;
        // The comparison is always with the first record, not with the previous pass. A designer
        // who goes back and restores the old values therefore leaves through the break with
        // changed false, and is not asked again.
        do {
            calendar.Properties(&parent);
            changed = Record(calendar) != before;
            if (!changed) break;
            Report reportAfter;
            ReportProjectCalendar(reportAfter, project, *item, true);
            const std::vector<std::string> warnings = NewWarnings(reportBefore, reportAfter);
            answer = warnings.empty() ? Answer::Keep : AskAboutWarnings(editor, warnings);
        } while (answer == Answer::GoBack);
        // The frame is the parent of the sheet and of the warning box, so it goes only after the
        // loop. wxWidgets deletes a destroyed frame itself.
        editor->Destroy();
        // Cancel does not put the old settings back into the calendar in memory; it drops them by
        // leaving the project unsaved.
        if (answer == Answer::Cancel) changed = false;
        return changed ? 0 : kLeaveProjectUnsaved;
    });
    if (status == 0)
        std::printf(changed ? "saved %s\n" : "%s unchanged\n", projectPath.c_str());
    return status;
}
