/*
 * Draws the placeholder of one calendar into a PNG file, without opening a project editor.
 * RunPreviewWindow checks the command line first, then starts the drawing toolkit, loads the
 * library and finds a calendar, either in the given project or a new one with sample pages. The
 * calendar has its outline before it is drawn. Command line mistakes found here return 2 or go
 * through UsageError, while later failures return 1.
 */
#include <cstdio>
#include <optional>
#include <string>

#include "host/cli/arguments.h"
#include "host/cli/command.h"
#include "host/cli/png_file.h"
#include "host/gui/placeholder.h"
#include "host/library/calendar_object.h"
#include "host/project/project.h"
#include "host/project/project_file.h"
#include "host/project/project_outline.h"

namespace {

constexpr int kMaximumSide = 10000;

// "WxH" with both sides from 1 to kMaximumSide.
bool ParseSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char extra = 0;
    // The trailing %c catches leftover text: '300x200' converts two items and passes, '300x200px'
    // converts three and fails, and '300' converts only one.
    if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &extra) != 2) return false;
    if (w < 1 || h < 1 || w > kMaximumSide || h > kMaximumSide) return false;
    // The outputs are written only after both checks pass, so a rejected text leaves the caller's
    // values as they were.
    width = w;
    height = h;
    return true;
}

}  // namespace

int RunPreviewWindow(CommandContext& context) {
    constexpr Option kOptions[] = {
        {"--png", "a FILE"}, {"--calendar", "a value"}, {"--size", "WxH"}};
    Arguments args;
    if (auto error = args.Parse(context.args, kOptions); error || (error = args.ExpectWords({}, 1)))
        return UsageError("preview", *error);
    int width = 300, height = 200;
    // With no --size the 300 by 200 default stays in force.
    if (const std::string* size = args.Value("--size"); size && !ParseSize(*size, width, height)) {
        std::fprintf(stderr, "swhost preview: bad size '%s' (WxH, each 1 to %d)\n", size->c_str(),
                     kMaximumSide);
        return 2;
    }
    const std::string* png = args.Value("--png");
    if (!png) return UsageError("preview", "missing --png FILE");
    const std::string* projectPath = args.words().empty() ? nullptr : &args.words()[0];
    const std::string* calendarId = args.Value("--calendar");
    if (calendarId && !projectPath) {
        std::fprintf(stderr, "swhost preview: --calendar needs a PROJECT\n");
        return 2;
    }

    // Declared before the library and the calendars, so it is destroyed after them.
    DrawingToolkit toolkit;
    if (!toolkit.ok()) {
        std::fprintf(stderr, "swhost preview: cannot start the drawing toolkit\n");
        return 1;
    }
    ExtensionLibrary library(context.libraryPath);
    if (!library.ReportOk()) return 1;
    Project project(library);
    // Declared outside the branches because calendar may point into it until the drawing is done.
    std::optional<CalendarObject> own;
    CalendarObject* calendar = nullptr;
    if (projectPath) {
        if (auto error = LoadProject(*projectPath, project)) {
            std::fprintf(stderr, "swhost preview: %s\n", error->c_str());
            return 1;
        }
        HandProjectOutline(project);
        // An empty id leaves the choice to the project; null then means that it has no calendar to
        // choose.
        ProjectCalendar* item = project.Choose(calendarId ? *calendarId : "");
        if (!item) {
            std::fprintf(stderr, "swhost preview: project %s has no calendar%s%s\n",
                         projectPath->c_str(), calendarId ? " " : "",
                         calendarId ? calendarId->c_str() : "");
            return 1;
        }
        calendar = &item->calendar;
    } else {
        calendar = &own.emplace(library);
        HandSiteStructure(*calendar, SamplePages());
    }
    if (auto error = WritePng(DrawPlaceholder(*calendar, width, height), *png)) {
        std::fprintf(stderr, "swhost preview: %s\n", error->c_str());
        return 1;
    }
    std::printf("wrote %s (%d x %d)\n", png->c_str(), width, height);
    return 0;
}
