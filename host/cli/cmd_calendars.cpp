// swhost calendars: which page each calendar of a project stands on.
#include <cstdio>

#include "host/cli/command.h"
#include "host/cli/arguments.h"
#include "host/library/library.h"
#include "host/project/project.h"
#include "host/project/project_edit.h"
#include "host/project/project_file.h"
#include "host/project/project_listing.h"
#include "host/project/project_pages.h"

namespace {

// An option that was not given comes back as empty text, the same as one given with an empty
// value.
std::string OptionText(const Arguments& args, std::string_view option) {
    const std::string* value = args.Value(option);
    return value ? *value : std::string();
}

}  // namespace

// PROJECT alone loads the project and prints it without saving. With more words the change runs
// inside ChangeProject. Usage errors that need no library come before it is opened; those about
// the action come after.
int RunCalendars(CommandContext& context) {
    constexpr Option kOptions[] = {{"--id", "an id"}};
    Arguments args;
    auto usage = [](const std::string& error) { return UsageError("calendars", error); };
    if (auto error = args.Parse(context.args, kOptions)) return usage(*error);
    const std::vector<std::string>& w = args.words();
    if (w.empty()) return usage("missing PROJECT");
    ExtensionLibrary library(context.libraryPath);
    if (!library.ReportOk()) return 1;
    if (w.size() == 1) {
        Project project(library);
        if (auto error = LoadProject(w[0], project)) {
            std::fprintf(stderr, "swhost calendars: %s\n", error->c_str());
            return 1;
        }
        for (const ProjectPage& page : project.pages)
            for (const ProjectCalendar& item : page.calendars)
                std::printf("%-12s on %s (%s)\n", item.elementId.c_str(), page.name.c_str(),
                            page.url.c_str());
        // The loop above prints nothing for a project without calendars, so this line tells the
        // reader what to do next.
        if (project.Calendars().empty())
            std::printf("no calendars yet: add one with 'swhost calendars PROJECT add PAGE'\n");
        return 0;
    }
    const std::string& action = w[1];
    // The count includes PROJECT and the action: "P add PAGE" is 3 words, "P move ID PAGE" is 4.
    const size_t wanted = action == "move" ? 4 : 3;
    // The name is tested before the count, so a mistyped action is reported as unknown and not as
    // having too few arguments.
    if (action != "add" && action != "move" && action != "remove")
        return usage("unknown action '" + action + "'; the actions are add, move, remove");
    if (w.size() != wanted)
        return usage(action + " takes " + (wanted == 3 ? "one" : "two") + " argument" +
                     (wanted == 3 ? "" : "s"));
    // The callback returns the edit's error and leaves the sentence for a successful change in
    // done. It fills done even when the edit failed, so done means something only when the
    // returned error is empty.
    return ChangeProject("calendars", library, w[0], [&](Project& project, std::string& done) {
        EditError error;
        if (action == "add") {
            std::string id;
            // AddCalendarTo fills in id, so done has to be put together after this call.
            error = AddCalendarTo(project, w[2], OptionText(args, "--id"), &id);
            done = "added the calendar " + id + " to the page '" + w[2] + "'";
        } else if (action == "move") {
            error = MoveCalendar(project, w[2], w[3]);
            done = "moved the calendar " + w[2] + " to the page '" + w[3] + "'";
        } else {
            error = RemoveCalendarById(project, w[2]);
            done = "removed the calendar " + w[2];
        }
        return error;
    });
}
