// swhost calendars: which page each calendar of a project stands on.
#include <cstdio>

#include "host/cli/command.h"
#include "host/cli/outline_command.h"
#include "host/project/project_pages.h"

// Supplies the two halves that are special to calendars, a listing and an action function, and
// leaves the rest of the command to RunOutlineCommand.
int RunCalendars(CommandContext& context) {
    constexpr Option kOptions[] = {{"--id", "an id"}};
    // The number beside an action counts the words after it: "move" has 2, so in PROJECT move ID
    // PAGE the function below can read w[2] and w[3].
    constexpr OutlineAction kActions[] = {{"add", 1}, {"move", 2}, {"remove", 1}};
    return RunOutlineCommand(
        context,
        {"calendars", kOptions, kActions,
         [](Project& project) {
             for (const ProjectPage& page : project.pages)
                 for (const ProjectCalendar& item : page.calendars)
                     std::printf("%-12s on %s (%s)\n", item.elementId.c_str(), page.name.c_str(),
                                 page.url.c_str());
             if (project.Calendars().empty())
                 std::printf(
                     "no calendars yet: add one with 'swhost calendars PROJECT add PAGE'\n");
         },
         [](Project& project, const Arguments& args, std::string& done) {
             const std::vector<std::string>& w = args.words();
             const std::string& action = w[1];
             EditError error;
             if (action == "add") {
                 // Filled in by AddCalendarTo, so the message can name the calendar.
                 std::string id;
                 error = AddCalendarTo(project, w[2], args.Text("--id"), &id);
                 done = "added the calendar " + id + " to the page '" + w[2] + "'";
             } else if (action == "move") {
                 FollowedLinks followed;
                 error = MoveCalendar(project, w[2], w[3], &followed);
                 done = "moved the calendar " + w[2] + " to the page '" + w[3] + "'";
                 AddFollowed(done, followed);
             } else {
                 // Whatever is neither add nor move lands here, so a new row in kActions needs a
                 // branch of its own above, or it would remove a calendar.
                 error = RemoveCalendarById(project, w[2]);
                 done = "removed the calendar " + w[2];
             }
             // The text in done is written whether or not the edit worked; only error tells the
             // two apart.
             return error;
         }});
}
