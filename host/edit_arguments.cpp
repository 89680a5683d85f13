/*
 * Sorts command arguments into plain words and options with values, and stops at the first option
 * that is unknown or lacks its value.
 */
#include "host/edit_arguments.h"

#include <algorithm>

std::optional<std::string> SplitEditArguments(const std::vector<std::string>& args,
                                              const std::vector<std::string>& known,
                                              EditArguments& out) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "--" and single-dash arguments count as words.
        if (arg.size() < 3 || arg.rfind("--", 0) != 0) {
            out.words.push_back(arg);
            continue;
        }
        const size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        if (std::find(known.begin(), known.end(), name) == known.end())
            return "unknown option '" + name + "'";
        if (equals != std::string::npos) {
            // "--folder=" stores an empty value, and a repeated option keeps its last one.
            out.options[name] = arg.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            out.options[name] = args[++i];
        } else {
            return name + " needs a value";
        }
    }
    return std::nullopt;
}
