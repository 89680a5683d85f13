#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "host/cli/arguments.h"
#include "host/cli/command.h"
#include "host/gui/gui_session.h"
#include "host/gui/page_editor.h"
#include "host/gui/warnings_box.h"
#include "host/library/calendar_object.h"
#include "host/project/project.h"
#include "host/project/project_edit.h"
#include "host/project/project_outline.h"
#include "host/report/project_report.h"
#include "host/report/typed_settings.h"

int RunEditWindow(CommandContext& context) {
    constexpr Option kOptions[] = {{"--calendar", "a value"}};
    Arguments args;
    if (auto error = args.Parse(context.args, kOptions);
        error || (error = args.ExpectWords({"PROJECT"})))
        return UsageError("edit", *error);
    const std::string& projectPath = args.words()[0];
    const std::string calendarId = args.Has("--calendar") ? *args.Value("--calendar") : "";
    GuiSession gui;
    if (!gui.ok()) {
        std::fprintf(stderr, "swhost edit: %s\n", gui.error().c_str());
        return 1;
    }
    ExtensionLibrary library(context.libraryPath);
    if (!library.ReportOk()) return 1;
    bool changed = false;
    int status = EditProject("edit", library, projectPath, [&](Project& project) {
        ProjectCalendar* item = project.Choose(calendarId);
        if (!item) {
            std::fprintf(stderr, "swhost edit: the project has no calendar%s%s\n",
                         calendarId.empty() ? "" : " ", calendarId.c_str());
            return 1;
        }
        HandProjectOutline(project);
        HandProjectFolder(project, projectPath);
        CalendarObject& calendar = item->calendar;
        const std::vector<uint8_t> before = calendar.Record();
        Report reportBefore;
        // The project is held while the sheet is open: its calendar's file is not read.
        ReportProjectCalendar(reportBefore, project, *item, true, SourceReading::Unread);
        WarningsAnswer answer = WarningsAnswer::Keep;
        {
            PageEditor editor(calendar,
                              "swhost - " + projectPath + " - " + project.PageOf(*item)->name);
            // The warnings that the confirmed settings bring are shown before they are kept;
            // the designer may go back to the sheet, which opens on what was typed.
            do {
                calendar->Properties(&editor.window());
                changed = calendar.Record() != before;
                if (!changed) break;
                Report reportAfter;
                ReportProjectCalendar(reportAfter, project, *item, true, SourceReading::Unread);
                const std::vector<std::string> warnings = NewWarnings(reportBefore, reportAfter);
                answer = warnings.empty() ? WarningsAnswer::Keep
                                          : AskAboutWarnings(editor.window(), warnings);
            } while (answer == WarningsAnswer::GoBack);
        }
        if (answer == WarningsAnswer::Cancel) changed = false;
        return changed ? 0 : kLeaveProjectUnsaved;
    });
    if (status == 0) std::printf(changed ? "saved %s\n" : "%s unchanged\n", projectPath.c_str());
    return status;
}
