/*
 * Sorts a command's arguments into words and given options, then answers questions about them.
 * Parse has to run first, as it fills words_ and given_, which the other methods only read. Errors
 * come back as text and success as nullopt; UsageError prints such a text and supplies the exit
 * status.
 */
#include "host/cli/arguments.h"

#include <charconv>
#include <cstdio>

std::optional<std::string> Arguments::Parse(const std::vector<std::string>& args,
                                            std::span<const Option> options) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const Option* option = nullptr;
        for (const Option& candidate : options)
            if (arg == candidate.name) option = &candidate;
        if (!option) {
            // "-" alone names standard input or a file, as a word.
            if (arg.size() > 1 && arg[0] == '-') return "unexpected '" + arg + "'";
            words_.push_back(arg);
            continue;
        }
        if (!option->needs) {
            // given_ keeps a pointer into options, so the caller's array has to outlive this
            // object.
            given_.push_back({option, ""});
            continue;
        }
        if (i + 1 == args.size()) return arg + " needs " + option->needs;
        // ++i consumes the value, so it is not examined as an option: in "--page --strict",
        // "--strict" becomes the value of --page.
        given_.push_back({option, args[++i]});
    }
    return std::nullopt;
}

const Arguments::Given* Arguments::Find(std::string_view option) const {
    // Searched backwards, so the last appearance of a repeated option wins.
    for (auto given = given_.rbegin(); given != given_.rend(); ++given)
        if (given->option->name == option) return &*given;
    return nullptr;
}

const std::string* Arguments::Value(std::string_view option) const {
    const Given* given = Find(option);
    return given ? &given->value : nullptr;
}

std::optional<std::string> Arguments::ExpectWords(std::initializer_list<const char*> required,
                                                  size_t optional) const {
    // With two required words and one given, index 1 names the second as missing.
    if (words_.size() < required.size())
        return std::string("missing ") + required.begin()[words_.size()];
    if (words_.size() > required.size() + optional)
        return "unexpected argument '" + words_[required.size() + optional] + "'";
    return std::nullopt;
}

std::optional<std::string> Arguments::WholeNumber(std::string_view option, int& value, int low,
                                                  int high) const {
    const Given* given = Find(option);
    if (!given) return std::nullopt;
    const std::string& text = given->value;
    int number = 0;
    // from_chars skips no blanks and takes no leading "+"; the end check refuses "80x", and a
    // number too large for int sets ec.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || number < low ||
        number > high)
        return std::string(option) + " needs " + given->option->needs + ", not '" + text + "'";
    value = number;
    return std::nullopt;
}

int UsageError(const char* command, const std::string& error) {
    std::fprintf(stderr, "swhost %s: %s (try 'swhost %s --help')\n", command, error.c_str(),
                 command);
    return 2;
}
