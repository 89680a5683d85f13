// swhost commands: each lives in a file of its own and is listed in commands.cpp.
#pragma once

#include <string>
#include <vector>

struct CommandContext {
    std::string libraryPath;        // --library PATH, or the default
    std::vector<std::string> args;  // the command's own arguments
};

struct Command {
    const char* name;
    const char* summary;
    const char* usage;  // shown by --help, after "usage: swhost "
    int (*run)(CommandContext& context);
};

// Every command of swhost, in the order help lists them.
const std::vector<Command>& Commands();

// True when args ask for help (and then prints the command's usage).
bool WantsHelp(const Command& command, const std::vector<std::string>& args);
