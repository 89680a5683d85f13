// swhost pages: the page list of a project, as the host's page list shows and changes it.
#include <cstdio>

#include "host/command.h"
#include "host/edit_arguments.h"
#include "host/library.h"
#include "host/project.h"
#include "host/project_edit.h"
#include "host/project_file.h"
#include "host/project_listing.h"
#include "host/project_pages.h"

// With PROJECT alone the pages are listed and nothing is saved; with an action after it the change
// goes through ChangeProject. Wrong usage gives status 2.
int RunPages(CommandContext& context) {
    EditArguments args;
    auto usage = [](const std::string& error) {
        std::fprintf(stderr, "swhost pages: %s (try 'swhost pages --help')\n", error.c_str());
        return 2;
    };
    // The options are split off first, so the words are the project, the action and its arguments
    // at fixed positions, wherever the options stood.
    if (auto error = SplitEditArguments(context.args, {"--folder", "--file"}, args))
        return usage(*error);
    const std::vector<std::string>& w = args.words;
    if (w.empty()) return usage("missing PROJECT");
    ExtensionLibrary library(context.libraryPath);
    if (!library.ReportOk()) return 1;
    if (w.size() == 1) {
        Project project(library);
        if (auto error = LoadProject(w[0], project)) {
            std::fprintf(stderr, "swhost pages: %s\n", error->c_str());
            return 1;
        }
        std::fputs(SiteListing(project).c_str(), stdout);
        return 0;
    }
    const std::string& action = w[1];
    // The count includes the project and the action, so "add" and "remove" with one argument make
    // 3 words, "rename" and "move" with two make 4. An unknown action also gets 4 here, but is
    // refused before the count is compared.
    const size_t wanted = action == "add" || action == "remove" ? 3 : 4;
    if (action != "add" && action != "rename" && action != "move" && action != "remove")
        return usage("unknown action '" + action + "'; the actions are add, rename, move, remove");
    if (w.size() != wanted)
        return usage(action + " takes " + (wanted == 3 ? "one" : "two") + " argument" +
                     (wanted == 3 ? "" : "s"));
    // The text in done is set even when the edit fails, so it holds true only if the returned
    // error is empty.
    return ChangeProject("pages", library, w[0], [&](Project& project, std::string& done) {
        EditError error;
        if (action == "add") {
            std::string address;
            error = AddPage(project, w[2], args.Option("--folder"), args.Option("--file"), &address);
            // Built after the call, because AddPage fills in the address.
            done = "added the page '" + w[2] + "' (" + address + ")";
        } else if (action == "rename") {
            error = RenamePage(project, w[2], w[3], args.Option("--file"));
            done = "renamed the page '" + w[2] + "' to '" + w[3] + "'";
        } else if (action == "move") {
            error = MovePage(project, w[2], w[3]);
            done = "moved the page '" + w[2] + "' to " +
                   (w[3].find_first_not_of('/') == std::string::npos ? "the top of the site"
                                                                     : "'" + w[3] + "'");
        } else {
            error = RemovePage(project, w[2]);
            done = "removed the page '" + w[2] + "'";
        }
        return error;
    });
}
