// The arguments of the commands that change a project's pages, folders and calendars:
// words in their order and the options that take a value ("--folder F" or "--folder=F").
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

struct EditArguments {
    std::vector<std::string> words;
    std::map<std::string, std::string> options;

    std::string Option(const std::string& name) const {
        auto found = options.find(name);
        return found == options.end() ? std::string() : found->second;
    }
};

// Splits args, taking only the options in known; an error names what is wrong.
std::optional<std::string> SplitEditArguments(const std::vector<std::string>& args,
                                              const std::vector<std::string>& known,
                                              EditArguments& out);
