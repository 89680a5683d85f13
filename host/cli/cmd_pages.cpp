// swhost pages: the page list of a project, as the host's page list shows and changes it.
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

// An absent option and one given as empty text both come back as an empty string, so the page
// functions cannot tell them apart.
std::string OptionText(const Arguments& args, std::string_view option) {
    const std::string* value = args.Value(option);
    return value ? *value : std::string();
}

}  // namespace

int RunPages(CommandContext& context) {
    constexpr Option kOptions[] = {{"--folder", "a folder"}, {"--file", "a file name"}};
    Arguments args;
    auto usage = [](const std::string& error) { return UsageError("pages", error); };
    if (auto error = args.Parse(context.args, kOptions)) return usage(*error);
    // Positional words: the project, then the action, then its arguments. The project alone means
    // listing.
    const std::vector<std::string>& w = args.words();
    if (w.empty()) return usage("missing PROJECT");
    ExtensionLibrary library(context.libraryPath);
    if (!library.ReportOk()) return 1;
    if (w.size() == 1) {
        Project project(library);
        if (auto error = LoadProject(w[0], project)) {
            std::fprintf(stderr, "swhost pages: %s\n", error->c_str());
            return 1;
        }
        // Written with fputs because the listing is data: a percent sign in a page name must not
        // be read as a format.
        std::fputs(SiteListing(project).c_str(), stdout);
        return 0;
    }
    const std::string& action = w[1];
    // The count includes the project and the action, so 'add' with one argument makes 3 and
    // 'rename' with two makes 4. An unknown action also gets 4 here, but is turned away before the
    // count is compared.
    const size_t wanted = action == "add" || action == "remove" ? 3 : 4;
    if (action != "add" && action != "rename" && action != "move" && action != "remove")
        return usage("unknown action '" + action + "'; the actions are add, rename, move, remove");
    if (w.size() != wanted)
        return usage(action + " takes " + (wanted == 3 ? "one" : "two") + " argument" +
                     (wanted == 3 ? "" : "s"));
    // The callback captures locals by reference and hands its result back in two ways: the
    // returned error says whether the change worked, and done holds the message. The message is
    // filled in either way, so it is no sign of success.
    return ChangeProject("pages", library, w[0], [&](Project& project, std::string& done) {
        EditError error;
        if (action == "add") {
            std::string address;
            error = AddPage(project, w[2], OptionText(args, "--folder"), OptionText(args, "--file"), &address);
            done = "added the page '" + w[2] + "' (" + address + ")";
        } else if (action == "rename") {
            error = RenamePage(project, w[2], w[3], OptionText(args, "--file"));
            done = "renamed the page '" + w[2] + "' to '" + w[3] + "'";
        } else if (action == "move") {
            error = MovePage(project, w[2], w[3]);
            // A target that is empty or made only of slashes is described as the top of the site:
            // '/' gives that wording, while '/docs' is quoted as typed.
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
