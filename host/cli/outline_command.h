// What the outline commands (pages, folders, calendars) share: "swhost COMMAND PROJECT" lists
// the project, "swhost COMMAND PROJECT ACTION ARG..." changes it and saves it, with the same
// usage errors for a missing project, an unknown action and a wrong number of arguments.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "host/cli/arguments.h"
#include "host/cli/command.h"
#include "host/project/project.h"
#include "host/project/project_pages.h"

struct OutlineAction {
    std::string_view name;  // "add"
    size_t arguments;       // after the action: 1 or 2
};

struct OutlineCommand {
    const char* name;  // "pages", for messages
    std::span<const Option> options;
    std::span<const OutlineAction> actions;  // in the order the usage error lists them
    // Prints the listing of a project read from disk.
    std::function<void(Project&)> list;
    // Makes the change args.words() ask for (PROJECT ACTION ARG...), its action one of
    // actions with its number of arguments; done says what it did (AddFollowed appends the
    // links it rewrote).
    std::function<EditError(Project&, const Arguments& args, std::string& done)> change;
};

// The lines of links a change rewrote, after what it did.
void AddFollowed(std::string& done, const FollowedLinks& followed);

// Runs command on context's arguments; the exit status.
int RunOutlineCommand(CommandContext& context, const OutlineCommand& command);
