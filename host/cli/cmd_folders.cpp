// swhost folders: the folders of a project's outline and the site folders they publish into.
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

// "About us/Staff" gives "About us". A path without a slash gives "", which stands for the top of
// the site.
std::string Parent(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The counterpart of Parent: "About us/Staff" gives "Staff", and a path without a slash comes back
// whole.
std::string Last(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Gives "" when the option is absent, so AddFolder and RenameFolder receive an empty folder name
// if --dir was not typed.
std::string OptionText(const Arguments& args, std::string_view option) {
    const std::string* value = args.Value(option);
    return value ? *value : std::string();
}

}  // namespace

// PROJECT alone prints the site listing from a project that is loaded and not saved. With an
// action the change is made inside ChangeProject, which gets a callback that returns the error and
// words the result.
int RunFolders(CommandContext& context) {
    constexpr Option kOptions[] = {{"--dir", "a folder name"}};
    Arguments args;
    auto usage = [](const std::string& error) { return UsageError("folders", error); };
    if (auto error = args.Parse(context.args, kOptions)) return usage(*error);
    const std::vector<std::string>& w = args.words();
    if (w.empty()) return usage("missing PROJECT");
    ExtensionLibrary library(context.libraryPath);
    if (!library.ReportOk()) return 1;
    if (w.size() == 1) {
        Project project(library);
        if (auto error = LoadProject(w[0], project)) {
            std::fprintf(stderr, "swhost folders: %s\n", error->c_str());
            return 1;
        }
        std::fputs(SiteListing(project).c_str(), stdout);
        return 0;
    }
    const std::string& action = w[1];
    // Counts PROJECT and the action too: "P remove FOLDER" is 3 words, "P rename FOLDER TITLE" is
    // 4. An unknown action also gets 4 here, but it is turned away before the count is used.
    const size_t wanted = action == "add" || action == "remove" ? 3 : 4;
    if (action != "add" && action != "rename" && action != "move" && action != "remove")
        return usage("unknown action '" + action + "'; the actions are add, rename, move, remove");
    if (w.size() != wanted)
        return usage(action + " takes " + (wanted == 3 ? "one" : "two") + " argument" +
                     (wanted == 3 ? "" : "s"));
    return ChangeProject("folders", library, w[0], [&](Project& project, std::string& done) {
        EditError error;
        // A new folder's place names its parent: "About us/Staff" adds Staff to About us.
        std::string path = w[2];
        while (!path.empty() && path.back() == '/') path.pop_back();
        while (!path.empty() && path.front() == '/') path.erase(0, 1);
        if (action == "add") {
            // Parent and Last rely on the slashes at both ends having been trimmed: "/About
            // us/Staff/" has become "About us/Staff". With the last slash still there, Last would
            // return an empty title.
            error = AddFolder(project, Parent(path), Last(path), OptionText(args, "--dir"));
            done = "added the folder '" + path + "'";
        } else if (action == "rename") {
            error = RenameFolder(project, path, w[3], OptionText(args, "--dir"));
            done = "renamed the folder '" + path + "' to '" + w[3] + "'";
        } else if (action == "move") {
            error = MoveFolder(project, path, w[3]);
            // A target that is empty or made of slashes alone has no other character to find, so
            // the message calls it the top of the site. The target itself is passed to MoveFolder
            // as typed.
            done = "moved the folder '" + path + "' to " +
                   (w[3].find_first_not_of('/') == std::string::npos ? "the top of the site"
                                                                     : "'" + w[3] + "'");
        } else {
            error = RemoveFolder(project, path);
            done = "removed the folder '" + path + "'";
        }
        return error;
    });
}
