/*
 * Prints a whole project as text: its language, its page outline, then the settings of each
 * calendar. RunShow reads the arguments, opens the extension library, builds a Project on it and
 * loads the file into that. Only after this does it print, so a failed load leaves standard output
 * empty. It then walks the pages twice, first for the outline and then to hand each calendar to
 * ShowCalendar, which goes through the library's settings table.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "host/cli/arguments.h"
#include "host/cli/command.h"
#include "host/library/library.h"
#include "host/library/setting_text.h"
#include "host/project/project.h"
#include "host/project/project_file.h"

namespace {

// The settings table drives the listing, so settings appear in table order whatever the calendar
// holds.
void ShowCalendar(std::span<const Setting> table, const ProjectPage& page, ProjectCalendar& item) {
    std::printf("\ncalendar %s (object %d) on page %s\n", item.elementId.c_str(), item.objectId,
                page.name.c_str());
    for (const Setting& setting : table) {
        // A list or map setting can give several lines. The first shares the row with the name, so
        // ShowLines must return at least one.
        std::vector<std::string> lines = ShowLines(setting, item.calendar.object());
        std::printf("  %-22s %s\n", setting.name, lines.front().c_str());
        for (size_t i = 1; i < lines.size(); ++i) std::printf("  %s\n", lines[i].c_str());
    }
}

}  // namespace

int RunShow(CommandContext& context) {
    Arguments args;
    // ExpectWords runs only when Parse gave no error, and both leave their message in the same
    // variable.
    if (auto error = args.Parse(context.args, {}); error || (error = args.ExpectWords({"PROJECT"})))
        return UsageError("show", *error);
    const std::string& path = args.words()[0];
    ExtensionLibrary library(context.libraryPath);
    if (!library.ReportOk()) return 1;
    // The project is built on the library, so the library is declared first and destroyed last.
    Project project(library);
    if (auto error = LoadProject(path, project)) {
        std::fprintf(stderr, "swhost show: %s\n", error->c_str());
        return 1;
    }
    std::printf("project %s\nsite language %s\n\npages:\n", path.c_str(),
                project.siteLanguage.c_str());
    for (const ProjectPage& page : project.pages) {
        // Folder "About us" and page "Contact" give "About us/Contact"; a page at the top shows
        // its name alone.
        std::string place = page.folder.empty() ? page.name : page.folder + "/" + page.name;
        std::printf("  %-24s %s", place.c_str(), page.url.c_str());
        for (const ProjectCalendar& item : page.calendars)
            std::printf("  [%s]", item.elementId.c_str());
        std::printf("\n");
    }
    for (ProjectPage& page : project.pages)
        for (ProjectCalendar& item : page.calendars) ShowCalendar(library.settings, page, item);
    return 0;
}
