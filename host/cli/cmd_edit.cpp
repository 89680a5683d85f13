#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "host/cli/arguments.h"
#include "host/cli/command.h"
#include "host/gui/gui_session.h"
#include "host/gui/page_editor.h"
#include "host/gui/warnings_box.h"
#include "host/gui/warnings_text.h"
#include "host/library/calendar_object.h"
#include "host/project/project.h"
#include "host/project/project_edit.h"
#include "host/project/project_outline.h"
#include "host/report/project_report.h"
#include "host/report/typed_settings.h"

namespace {

// What the page editor's check of a confirmed sheet needs: the calendar's report before the
// sheet opened, to tell the warnings the new settings bring.
struct SheetCheckContext {
    const ExtensionLibrary& library;
    Project& project;
    ProjectCalendar& item;
    const std::vector<uint8_t>& record;
    const Report& before;
};

// The new warnings, over the sheet, which stays open behind them; those about colours the
// sheet has just asked about are not named again.
int CheckConfirmedSheet(void* context, CSitewrightExtension*, void* sheetWindow,
                        const CStringArray* asked, CString* setting, int* eventNumber,
                        CString* field) {
    auto& c = *static_cast<SheetCheckContext*>(context);
    if (c.item.calendar.Record() == c.record) return SHEET_KEEP;
    Report after;
    ReportProjectCalendar(after, c.project, c.item, true, SourceReading::Unread);
    std::vector<std::string> askedSubjects;
    for (const CString& pair : *asked) askedSubjects.push_back(pair.ToUtf8());
    const std::vector<std::string> warnings =
        WarningsNotAsked(NewWarnings(c.before, after), askedSubjects);
    if (warnings.empty()) return SHEET_KEEP;
    // Settings named as the sheet shows them.
    auto wordsOf = [&](const std::string& name) -> SettingPlaceWords {
        CString page, label;
        if (!c.library.DescribeSettingPlace(name.c_str(), &page, &label)) return {};
        return {label.ToUtf8(), page.ToUtf8()};
    };
    std::vector<std::string> shown;
    for (const std::string& line : warnings) shown.push_back(InSheetWords(line, wordsOf));
    switch (AskAboutWarnings(static_cast<wxWindow*>(sheetWindow), shown)) {
        case WarningsAnswer::Keep:
            return SHEET_KEEP;
        case WarningsAnswer::Cancel:
            return SHEET_CANCEL;
        case WarningsAnswer::GoBack:
            break;
    }
    const WarningPlace place = PlaceOfWarning(warnings.front(), c.library.settings);
    *setting = CString::FromUtf8(place.setting);
    *eventNumber = place.eventNumber;
    *field = CString::FromUtf8(place.field);
    return SHEET_GO_BACK;
}

}  // namespace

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
        {
            PageEditor editor(calendar,
                              "swhost - " + projectPath + " - " + project.PageOf(*item)->name);
            // The warnings that the confirmed settings bring are shown before they are kept,
            // over the sheet; the designer may go back to the value at fault.
            SheetCheckContext check{library, project, *item, before, reportBefore};
            library.EditCalendarChecked(&calendar.object(), &editor.window(), &CheckConfirmedSheet,
                                        &check);
        }
        changed = calendar.Record() != before;
        return changed ? 0 : kLeaveProjectUnsaved;
    });
    if (status == 0) std::printf(changed ? "saved %s\n" : "%s unchanged\n", projectPath.c_str());
    return status;
}
