/*
 * Runs a command that lists or changes a project by a table of actions its caller supplies.
 * RunOutlineCommand lists the project when it is the only word; otherwise it looks up the second
 * word as an action, checks the argument count and passes the change to ChangeProject. AddFollowed
 * adds rewritten links to the report.
 */
#include "host/cli/outline_command.h"

#include <cstdio>

#include "host/library/library.h"
#include "host/project/project_edit.h"
#include "host/project/project_file.h"

// Every line brings its own break in front, so done needs none at its end.
void AddFollowed(std::string& done, const FollowedLinks& followed) {
    if (!followed.empty())
        done += "\nlinks that follow the change (" + std::to_string(followed.size()) + "):";
    for (const std::string& line : followed) done += "\n  " + line;
}

int RunOutlineCommand(CommandContext& context, const OutlineCommand& command) {
    Arguments args;
    auto usage = [&](const std::string& error) { return UsageError(command.name, error); };
    if (auto error = args.Parse(context.args, command.options)) return usage(*error);
    const std::vector<std::string>& w = args.words();
    if (w.empty()) return usage("missing PROJECT");
    ExtensionLibrary library(context.libraryPath);
    if (!library.ReportOk()) return 1;
    if (w.size() == 1) {
        Project project(library);
        if (auto error = LoadProject(w[0], project)) {
            std::fprintf(stderr, "swhost %s: %s\n", command.name, error->c_str());
            return 1;
        }
        command.list(project);
        return 0;
    }
    const std::string& name = w[1];
    const OutlineAction* action = nullptr;
    std::string names;
    for (const OutlineAction& candidate : command.actions) {
        if (candidate.name == name) action = &candidate;
        names += (names.empty() ? "" : ", ") + std::string(candidate.name);
    }
    if (!action) return usage("unknown action '" + name + "'; the actions are " + names);
    // PROJECT and the action make the 2, so one argument means three words. Any other count is
    // worded as two.
    if (w.size() != 2 + action->arguments)
        return usage(name + " takes " + (action->arguments == 1 ? "one" : "two") + " argument" +
                     (action->arguments == 1 ? "" : "s"));
    return ChangeProject(command.name, library, w[0], [&](Project& project, std::string& done) {
        return command.change(project, args, done);
    });
}
