// One reading of the arguments for every command: the same edge cases wherever they meet.
#include "host/cli/arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/cli/command.h"
#include "tests/support/swhost_run.h"
#include "tests/support/temp_folder.h"

namespace {

// The second text marks an option that takes a value, and it ends the message when the value is
// missing: "--size needs a whole number". An option without it is a flag.
constexpr Option kOptions[] = {
    {"--calendar", "a value"}, {"--strict"}, {"--size", "a whole number"}};

TEST(Arguments, ReadsOptionsFlagsAndWords) {
    struct Case {
        const char* why;
        std::vector<std::string> args;
        std::vector<std::string> words;
        const char* calendar;  // null: not given
        bool strict;
    };
    const Case cases[] = {
        {"words keep their order around options",
         {"a", "--calendar", "c", "b"},
         {"a", "b"},
         "c",
         false},
        {"a value is taken whatever it looks like",
         {"--calendar", "--strict"},
         {},
         "--strict",
         false},
        {"the last of an option counts", {"--calendar", "x", "--calendar", "y"}, {}, "y", false},
        {"a flag takes no value", {"--strict", "p"}, {"p"}, nullptr, true},
        {"a lone - is a word (a file named so)", {"-"}, {"-"}, nullptr, false},
    };
    for (const Case& c : cases) {
        // A new object for each case, so no option or word carries over from the one before.
        Arguments args;
        ASSERT_EQ(std::nullopt, args.Parse(c.args, kOptions)) << c.why;
        EXPECT_EQ(c.words, args.words()) << c.why;
        const std::string* calendar = args.Value("--calendar");
        EXPECT_EQ(c.calendar != nullptr, calendar != nullptr) << c.why;
        // The check above does not stop the test when it fails, so both pointers are tested before
        // they are dereferenced.
        if (c.calendar && calendar) {
            EXPECT_EQ(c.calendar, *calendar) << c.why;
        }
        EXPECT_EQ(c.strict, args.Has("--strict")) << c.why;
    }
}

TEST(Arguments, SaysWhatIsWrongInOneWording) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{"p", "--calendar"}, "--calendar needs a value"},
        {{"--colour", "red"}, "unexpected '--colour'"},
        {{"-x"}, "unexpected '-x'"},
        {{"--size", "12pt"}, "--size needs a whole number, not '12pt'"},
        {{"--size", "99"}, "--size needs a whole number, not '99'"},  // above its highest
        {{}, "missing PROJECT"},
        {{"p", "s", "extra"}, "unexpected argument 'extra'"},
    };
    // Each step runs only if the earlier ones found nothing, so the first error is the one
    // reported. "--size 99" passes Parse, fails the range 1 to 50 and never gets as far as the
    // missing PROJECT.
    for (const Case& c : cases) {
        Arguments args;
        std::optional<std::string> error = args.Parse(c.args, kOptions);
        int size = 0;
        // An option that was not given is no error: the empty command line passes here and fails
        // at the words.
        if (!error) error = args.WholeNumber("--size", size, 1, 50);
        // One word is required and one more is allowed, so "p" and "s" are taken and "extra" is
        // the first too many.
        if (!error) error = args.ExpectWords({"PROJECT"}, 1);
        EXPECT_EQ(c.error, error.value_or("(no error)")) << c.args.size();
    }
}

// Every command, as a user runs it: an option it does not know and an option without the
// value it needs are usage errors (status 2) worded alike, before anything is loaded or opened.
TEST(Arguments, EveryCommandReadsItsArgumentsAlike) {
    TempFolder folder;
    // Goes through the command table itself, so a command added there is covered without a change
    // here.
    for (const Command& command : Commands()) {
        SwhostOutcome run = RunSwhost(folder.path(), {command.name, "--frobnicate"});
        EXPECT_EQ(2, run.status) << command.name << ": " << run.err;
        EXPECT_NE(std::string::npos, run.err.find("swhost " + std::string(command.name) +
                                                  ": unexpected '--frobnicate'"))
            << command.name << ": " << run.err;
    }
    const std::string project = folder.Write("site.swp", "").ToUtf8();
    // Each row must end with the option that lacks its value, because the check below looks for
    // the last argument followed by " needs ". The words before it fill the command's places, so
    // that a missing word is not what gets reported.
    const std::vector<std::vector<std::string>> trailing = {
        {"edit", project, "--calendar"},
        {"preview", project, "--png", "x.png", "--calendar"},
        {"events", project, "--calendar"},
        {"set", project, "title=x", "--calendar"},
        {"set", project, "title=x", "--breakpoint"},
        {"publish", project, "site", "--breakpoint"},
        {"info", "--bitmap"},
        {"serve", "site", "--port"},
        {"controls", "--close-after"},
    };
    for (const std::vector<std::string>& args : trailing) {
        SwhostOutcome run = RunSwhost(folder.path(), args);
        EXPECT_EQ(2, run.status) << args[0] << ": " << run.err;
        // Compares only up to "needs", since what follows differs with the kind of value the
        // option takes.
        EXPECT_NE(std::string::npos, run.err.find(args.back() + " needs "))
            << args[0] << ": " << run.err;
    }
}

}  // namespace
