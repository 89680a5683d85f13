// The one reading of a command's arguments, so every command meets the same edge cases: an
// option that takes a value takes the next argument whatever it is, and a trailing one
// "needs" its value; another argument that starts with "-" is "unexpected"; the rest are the
// command's words, in order.
//
//     constexpr Option kOptions[] = {{"--calendar", "a value"}, {"--strict"}};
//     Arguments args;
//     if (auto error = args.Parse(context.args, kOptions)) return UsageError("set", *error);
#pragma once

#include <climits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct Option {
    std::string_view name;        // "--calendar"
    const char* needs = nullptr;  // what its value is, for messages ("a value"); null: a flag
};

class Arguments {
public:
    // Reads args against the options the command takes. Returns the first error: "--page
    // needs a path inside the site", "unexpected '--colour'".
    std::optional<std::string> Parse(const std::vector<std::string>& args,
                                     std::span<const Option> options);

    const std::vector<std::string>& words() const { return words_; }
    // The value of the option's last appearance, or null when it was not given.
    const std::string* Value(std::string_view option) const;
    // True when the flag (or the option) was given.
    bool Has(std::string_view option) const { return Find(option) != nullptr; }

    // An error when there are fewer words than required ("missing PROJECT") or more than
    // required and optional together ("unexpected argument 'x'").
    std::optional<std::string> ExpectWords(std::initializer_list<const char*> required,
                                           size_t optional = 0) const;
    // The option's value as a whole number from low to high into value (left alone when the
    // option was not given); an error "--port needs a number from 1 to 65535, not 'x'".
    std::optional<std::string> WholeNumber(std::string_view option, int& value, int low = INT_MIN,
                                           int high = INT_MAX) const;

private:
    struct Given {
        const Option* option;
        std::string value;
    };
    const Given* Find(std::string_view option) const;

    std::vector<std::string> words_;
    std::vector<Given> given_;
};

// Prints "swhost COMMAND: ERROR (try 'swhost COMMAND --help')" to standard error and returns
// the exit status of a usage error, 2.
int UsageError(const char* command, const std::string& error);
