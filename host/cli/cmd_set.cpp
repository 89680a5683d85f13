/*
 * Changes a stored project from the command line: NAME=VALUE words go to one calendar,
 * --site-language to the project itself. The arguments are checked first, and the changes are then
 * made inside the function handed to EditProject, which returns 0 to accept them and another
 * number to refuse. Values and a report are taken before the assignments and again after them, so
 * the verdict can rest on what the change caused. That order has to stay: a baseline taken later
 * would hide the change.
 */
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "host/cli/arguments.h"
#include "host/cli/command.h"
#include "host/events/event_repeat_check.h"
#include "host/events/event_text.h"
#include "host/library/calendar_object.h"
#include "host/library/setting_text.h"
#include "host/project/project.h"
#include "host/project/project_edit.h"
#include "host/project/project_outline.h"
#include "host/project/site_language.h"
#include "host/report/project_report.h"
#include "host/report/report.h"
#include "host/report/typed_settings.h"

namespace {

constexpr Option kOptions[] = {{"--calendar", "a value"},
                               {"--breakpoint", "a whole number"},
                               {"--site-language", "a language tag such as en, de or pt-BR"},
                               {"--force"}};

}  // namespace

int RunSet(CommandContext& context) {
    Arguments args;
    // A loaded calendar stands at breakpoint -1 until the host names another.
    int breakpoint = -1;
    if (auto error = args.Parse(context.args, kOptions);
        error || (error = args.WholeNumber("--breakpoint", breakpoint)))
        return UsageError("set", *error);
    if (args.words().empty()) return UsageError("set", "missing PROJECT");
    const std::string* siteLanguage = args.Value("--site-language");
    if (siteLanguage && !IsLanguageTag(*siteLanguage))
        return UsageError("set", "--site-language needs a language tag such as en, de or pt-BR, "
                                 "not '" + *siteLanguage + "'");
    // The project alone is enough only when a site language is given.
    if (args.words().size() == 1 && !siteLanguage)
        return UsageError("set", "nothing to set: give NAME=VALUE or --site-language TAG");
    const std::string& projectPath = args.words()[0];
    const std::string calendarId = args.Has("--calendar") ? *args.Value("--calendar") : "";
    ExtensionLibrary library(context.libraryPath);
    if (!library.ReportOk()) return 1;
    // Kept outside the function below because the notice about it is printed only once EditProject
    // has returned 0.
    bool leftSampleDay = false;
    int status = EditProject("set", library, projectPath, [&](Project& project) {
        if (siteLanguage) project.siteLanguage = *siteLanguage;
        // With no assignments no calendar is chosen, so the site language can be set in a project
        // that has none.
        if (args.words().size() == 1) return 0;
        ProjectCalendar* item = project.Choose(calendarId);
        if (!item) {
            std::fprintf(stderr, "swhost set: the project has no calendar%s%s\n",
                         calendarId.empty() ? "" : " ", calendarId.c_str());
            return 1;
        }
        CalendarObject& calendar = item->calendar;
        // Loaded before ValuesBefore runs, so that switching breakpoints is part of the starting
        // state and does not count as a change made by the assignments.
        if (args.Has("--breakpoint")) calendar->LoadBreakpointData(breakpoint, 0);
        const std::vector<std::string> assignments(args.words().begin() + 1, args.words().end());
        const TypedBefore before = ValuesBefore(library.settings, calendar.object(), assignments);
        // Taken before the assignments because LeaveSampleDay needs the state from before the
        // events could change.
        const int sampleDay = library.OpensOnSampleDay(&calendar.object());
        // The script is compiled only when its code may change.
        const bool typesCode =
            std::any_of(assignments.begin(), assignments.end(),
                        [](const std::string& a) { return a.rfind("extraOptions=", 0) == 0; });
        HandProjectOutline(project);
        // The project is held: its calendar's file is not read now ('check' and 'publish' read
        // it), so a costly one never keeps other changes waiting.
        Report reportBefore;
        // The baseline for CheckTypedSettings. It takes the same typesCode and SourceReading as
        // the second report, so the two differ by the assignments and not by how they were made.
        ReportProjectCalendar(reportBefore, project, *item, typesCode, SourceReading::Unread);
        // Word 0 is the project's path. Assignments are applied in the order typed, and the first
        // that fails ends the command with 2, although those before it have already changed the
        // calendar in memory.
        for (size_t i = 1; i < args.words().size(); ++i) {
            if (auto error =
                    ApplyAssignment(library.settings, calendar.object(), args.words()[i])) {
                std::fprintf(stderr, "swhost set: %s; the project was not changed\n",
                             error->c_str());
                return 2;
            }
        }
        // Exception dates that are no dates would be stored and leave out nothing.
        if (!args.Has("--force") &&
            std::any_of(assignments.begin(), assignments.end(),
                        [](const std::string& a) { return a.rfind("events=", 0) == 0; })) {
            // Read after the assignments, so the list checked is the one that would be saved.
            const CStringArray& events = *FindSetting(library.settings, "events")->List(calendar.object());
            for (int i = 0; i < events.GetSize(); ++i) {
                const EventText event = EventText::FromRecord(events[i]);
                if (const std::string problem = ExceptionDatesProblem(event); !problem.empty()) {
                    std::fprintf(stderr,
                                 "swhost set: events line %d %s: %s; nothing was changed (give "
                                 "--force to keep the value all the same)\n",
                                 i + 1, EscapeControls(QuoteText(event.title)).c_str(),
                                 EscapeControls(problem).c_str());
                    return 2;
                }
            }
        }
        // A calendar whose events are no longer the samples opens on today, unless a day is typed.
        const bool typesDate =
            std::any_of(assignments.begin(), assignments.end(),
                        [](const std::string& a) { return a.rfind("initialDate=", 0) == 0; });
        // A typed initialDate stops the test early: LeaveSampleDay is not called and the typed day
        // stands.
        leftSampleDay = !typesDate && library.LeaveSampleDay(&calendar.object(), sampleDay);
        // What the report says because of the change, before it is saved.
        const std::vector<std::string> names =
            ChangedNames(before, library.settings, calendar.object());
        Report report;
        ReportProjectCalendar(report, project, *item, typesCode, SourceReading::Unread);
        const TypedSettingsVerdict verdict =
            CheckTypedSettings(reportBefore, report, item->elementId, names);
        for (const std::string& line : verdict.lines)
            std::fprintf(stderr, "%s\n", EscapeControls(line).c_str());
        // The verdict's lines are printed either way; --force lifts only the refusal.
        if (verdict.leavesNoCalendar && !args.Has("--force")) {
            std::fprintf(stderr, "swhost set: %s\n", kRefusedHint);
            return 2;
        }
        // Confirming the property sheet stores the breakpoint settings; swhost stands in for it.
        const Setting* fontSize = FindSetting(library.settings, "fontSize");
        const Setting* breakpoints = FindSetting(library.settings, "breakpointData");
        CString key, size;
        key.Format(u"%d", breakpoint);
        // Read after the assignments, so a font size typed in this command is the one stored. With
        // --breakpoint 2 and fontSize=14 the map gets '14' under the key '2'; without the option
        // the key is '-1'. An entry already under that key is replaced.
        size.Format(u"%d", *fontSize->Number(calendar.object()));
        breakpoints->Map(calendar.object())->SetAt(key, size);
        return 0;
    });
    if (status == 0 && leftSampleDay) std::printf("%s\n", kLeftSampleDay);
    if (status == 0) std::printf("saved %s\n", projectPath.c_str());
    return status;
}
