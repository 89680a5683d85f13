// Programs the report borrows from the machine (a JavaScript engine, a browser, PHP): found on
// PATH and run without a shell, so no value of a setting ever reaches a command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The first executable file called name in the folders of PATH.
std::optional<std::string> FindOnPath(const std::string& name);

struct ToolOutcome {
    int status = -1;  // exit status; -1 when the program could not be run or was killed
    std::string out;  // its standard output
    std::string error;  // why it could not be run
};

// Chromium's command line: its name, "--headless", and "--no-sandbox" only when swhost runs as
// root, where Chromium refuses to start with its sandbox (ChromiumUnsandboxed).
std::vector<std::string> ChromiumCommand();
bool ChromiumUnsandboxed();
// What a report says when Chromium ran without its sandbox.
inline constexpr const char* kChromiumUnsandboxed =
    "headless Chromium ran without its sandbox: it refuses to start with it for root (run "
    "swhost as another user to keep it)";

// Runs program with args (args[0] is its name), standard input from /dev/null and standard
// error discarded; waits for it and returns what it printed.
ToolOutcome RunTool(const std::string& program, const std::vector<std::string>& args);

// Starts program with args, its input and output on /dev/null, and leaves it running; its
// process id, or -1 when it could not be started. StopTool ends it and waits for it.
int StartTool(const std::string& program, const std::vector<std::string>& args);
void StopTool(int pid);
