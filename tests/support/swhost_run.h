// Running the built swhost as a user does: its exit status and what it printed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct SwhostOutcome {
    int status = -1;  // exit status; -1 when it did not exit normally
    std::string out;
    std::string err;
};

// The argument quoted for the shell.
std::string ShellQuote(const std::string& arg);

// Runs swhost with args; its output is caught in files inside scratch, which are removed
// again. `shell` runs before it in the same shell (e.g. "ulimit -f 4;"). A positive
// timeoutSeconds ends a swhost that runs longer (status 124), so a hang fails the test.
SwhostOutcome RunSwhost(const std::filesystem::path& scratch, const std::vector<std::string>& args,
                        const std::string& shell = "", int timeoutSeconds = 0);

// Starts one swhost for each element of runs at the same moment and waits for all of them;
// their outcomes in the order of runs.
std::vector<SwhostOutcome> RunSwhostAtOnce(const std::filesystem::path& scratch,
                                           const std::vector<std::vector<std::string>>& runs);
