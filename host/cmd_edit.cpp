#include <wx/frame.h>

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
#include "host/sitewright_extension.h"
#include "platform/archive.h"
#include "platform/window.h"

namespace {

// The calendar's settings record, as a project stores it.
std::vector<uint8_t> Record(CSitewrightExtension& calendar) {
    std::vector<uint8_t> bytes;
    MemorySink sink(bytes);
    CArchive archive(sink, CArchive::store);
    calendar.Serialize(archive);
    archive.Flush();
    return bytes;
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
        HandProjectOutline(project);
        CSitewrightExtension& calendar = *item->calendar;
        const std::vector<uint8_t> before = Record(calendar);
        wxFrame* editor = OpenPageEditor(
            calendar, "swhost - " + projectPath + " - " + project.PageOf(*item)->name);
        CWnd parent(editor);
        calendar.Properties(&parent);
        editor->Destroy();
        changed = Record(calendar) != before;
        return changed ? 0 : kLeaveProjectUnsaved;
    });
    if (status == 0)
        std::printf(changed ? "saved %s\n" : "%s unchanged\n", projectPath.c_str());
    return status;
}
