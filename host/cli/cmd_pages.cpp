// swhost pages: the page list of a project, as the host's page list shows and changes it.
#include <cstdio>

#include "host/cli/command.h"
#include "host/cli/outline_command.h"
#include "host/project/project_listing.h"
#include "host/project/project_pages.h"

int RunPages(CommandContext& context) {
    // Add reads both options and rename reads --file alone; move and remove look at neither.
    constexpr Option kOptions[] = {{"--folder", "a folder"}, {"--file", "a file name"}};
    constexpr OutlineAction kActions[] = {{"add", 1}, {"rename", 2}, {"move", 2}, {"remove", 1}};
    return RunOutlineCommand(
        context,
        {"pages", kOptions, kActions,
         [](Project& project) { std::fputs(SiteListing(project).c_str(), stdout); },
         [](Project& project, const Arguments& args, std::string& done) {
             const std::vector<std::string>& w = args.words();
             // As in RunFolders, the closing else means remove, so another action must be tested
             // before it or it would delete a page.
             const std::string& action = w[1];
             EditError error;
             if (action == "add") {
                 std::string address;
                 // AddPage fills in address, so the message that shows it has to be built in a
                 // statement after the call.
                 error =
                     AddPage(project, w[2], args.Text("--folder"), args.Text("--file"), &address);
                 // The text is built without looking at error, so done is filled in for a failed
                 // edit too; the returned error tells the two apart.
                 done = "added the page '" + w[2] + "' (" + address + ")";
             } else if (action == "rename") {
                 FollowedLinks followed;
                 error = RenamePage(project, w[2], w[3], args.Text("--file"), &followed);
                 done = "renamed the page '" + w[2] + "' to '" + w[3] + "'";
                 // Uses what RenamePage left in followed, so it needs both the finished call and
                 // the text already in done.
                 AddFollowed(done, followed);
             } else if (action == "move") {
                 FollowedLinks followed;
                 error = MovePage(project, w[2], w[3], &followed);
                 // Only the wording depends on this test: MovePage has already been given w[3] as
                 // typed, slashes included.
                 done = "moved the page '" + w[2] + "' to " +
                        (w[3].find_first_not_of('/') == std::string::npos ? "the top of the site"
                                                                          : "'" + w[3] + "'");
                 AddFollowed(done, followed);
             } else {
                 error = RemovePage(project, w[2]);
                 done = "removed the page '" + w[2] + "'";
             }
             return error;
         }});
}
