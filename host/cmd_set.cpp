/*
 * Changes settings of one calendar in a project from NAME=VALUE words on the command line. The
 * arguments are parsed first, then the library is opened, and the edit runs as a callback that
 * EditProject hands the project. The callback applies the assignments to the calendar in memory,
 * reports on what they changed and may still refuse the result. Its return value decides the
 * outcome: 0 when the edit stands, 1 when there is no calendar to edit, 2 when an assignment or
 * its effect is refused.
 */
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "host/command.h"
#include "host/library.h"
#include "host/project.h"
#include "host/project_edit.h"
#include "host/project_outline.h"
#include "host/project_report.h"
#include "host/report.h"
#include "host/setting_text.h"
#include "host/sitewright_extension.h"
#include "host/typed_settings.h"

namespace {

struct SetArguments {
    std::string project;
    std::string calendar;  // element id; empty: the project's first calendar
    // Unset when no breakpoint was named: RunSet then works at breakpoint -1 and loads no
    // breakpoint data.
    std::optional<int> breakpoint;
    bool force = false;  // keep a value that leaves the visitor no calendar
    std::vector<std::string> assignments;
};

// The first word that is no option becomes the project and later ones become assignments, so
// options may stand before, between or after them. Returns the error text, or nothing when the
// arguments are complete.
std::optional<std::string> Parse(const std::vector<std::string>& args, SetArguments& out) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--force") {
            out.force = true;
        } else if (arg == "--calendar" || arg == "--breakpoint") {
            if (i + 1 == args.size()) return arg + " needs a value";
            const std::string& value = args[++i];
            if (arg == "--calendar") {
                out.calendar = value;
                continue;
            }
            int number = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
            // from_chars stops at the first character it cannot use, so the end is compared too:
            // 480 passes, while 480px stops after the 0 and is refused. A number too large for int
            // is caught through ec.
            if (value.empty() || ec != std::errc() || end != value.data() + value.size())
                return "--breakpoint needs a whole number, not '" + value + "'";
            out.breakpoint = number;
        } else if (out.project.empty()) {
            out.project = arg;
        } else {
            out.assignments.push_back(arg);
        }
    }
    if (out.project.empty()) return "missing PROJECT";
    if (out.assignments.empty()) return "nothing to set: give NAME=VALUE";
    return std::nullopt;
}

}  // namespace

int RunSet(CommandContext& context) {
    SetArguments args;
    if (auto error = Parse(context.args, args)) {
        std::fprintf(stderr, "swhost set: %s (try 'swhost set --help')\n", error->c_str());
        return 2;
    }
    ExtensionLibrary library(context.libraryPath);
    if (!library.ReportOk()) return 1;
    int status = EditProject("set", library, args.project, [&](Project& project) {
        std::vector<ProjectCalendar*> calendars = project.Calendars();
        ProjectCalendar* item = args.calendar.empty() ? (calendars.empty() ? nullptr : calendars[0])
                                                      : project.FindCalendar(args.calendar);
        if (!item) {
            std::fprintf(stderr, "swhost set: the project has no calendar%s%s\n",
                         args.calendar.empty() ? "" : " ", args.calendar.c_str());
            return 1;
        }
        CSitewrightExtension& calendar = *item->calendar;
        // A loaded calendar stands at breakpoint -1 until the host names another.
        const int breakpoint = args.breakpoint.value_or(-1);
        // Must come before the old values are taken, or what the switch of breakpoint alters would
        // count as a change the user typed.
        if (args.breakpoint) calendar.LoadBreakpointData(breakpoint, 0);
        const TypedBefore before = ValuesBefore(library.settings, calendar, args.assignments);
        for (const std::string& assignment : args.assignments) {
            // Stops at the first assignment that fails; those before it have already altered the
            // calendar in memory.
            if (auto error = ApplyAssignment(library.settings, calendar, assignment)) {
                std::fprintf(stderr, "swhost set: %s; the project was not changed\n",
                             error->c_str());
                return 2;
            }
        }
        // What the report says of the settings typed, before they are saved.
        HandProjectOutline(project);
        Report report;
        const std::vector<std::string> names = ChangedNames(before, library.settings, calendar);
        ReportProjectCalendar(report, project, *item,
                              std::ranges::find(names, "extraOptions") != names.end());
        const TypedSettingsVerdict verdict = CheckTypedSettings(report, item->elementId, names);
        for (const std::string& line : verdict.lines) std::fprintf(stderr, "%s\n", line.c_str());
        // --force skips this refusal but not the lines above, so the user still sees what the
        // settings lead to.
        if (verdict.leavesNoCalendar && !args.force) {
            std::fprintf(stderr, "swhost set: %s\n", kRefusedHint);
            return 2;
        }
        // Confirming the property sheet stores the breakpoint settings; swhost stands in for it.
        const Setting* fontSize = FindSetting(library.settings, "fontSize");
        const Setting* breakpoints = FindSetting(library.settings, "breakpointData");
        CString key, size;
        key.Format(u"%d", breakpoint);
        // Read after the assignments, so a fontSize typed in this run is the one stored. With
        // --breakpoint 480 and a font size of 14, key 480 gets the text 14.
        size.Format(u"%d", *fontSize->Number(calendar));
        breakpoints->Map(calendar)->SetAt(key, size);
        return 0;
    });
    if (status == 0) std::printf("saved %s\n", args.project.c_str());
    return status;
}
