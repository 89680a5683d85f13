/*
 * Builds shell command lines for swhost, runs them through std::system and collects exit status
 * and output from files in the scratch folder. Both runners share SwhostCommand for quoting and
 * redirection and ReadAndRemove for picking up the files, whose fixed names mean that two calls
 * must not use one scratch folder at the same time.
 */
#include "tests/support/swhost_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// A file that cannot be opened gives an empty string, and a failing removal is ignored.
std::string ReadAndRemove(const std::filesystem::path& path) {
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return text.str();
}

}  // namespace

std::string ShellQuote(const std::string& arg) {
    std::string quoted = "'";
    // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
    // quote and reopens it: it's becomes 'it'\''s'.
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

namespace {

std::string SwhostCommand(const std::vector<std::string>& args, const std::filesystem::path& out,
                          const std::filesystem::path& err) {
    std::string command = ShellQuote(DAYLOOM_SWHOST);
    for (const std::string& arg : args) command += " " + ShellQuote(arg);
    return command + " >" + ShellQuote(out.string()) + " 2>" + ShellQuote(err.string());
}

}  // namespace

SwhostOutcome RunSwhost(const std::filesystem::path& scratch, const std::vector<std::string>& args,
                        const std::string& shell, int timeoutSeconds) {
    const std::filesystem::path out = scratch / "swhost.out", err = scratch / "swhost.err";
    // The text in shell must end its own command, as "ulimit -f 4;" does; the limit then carries
    // over to the program that exec puts in the subshell's place.
    std::string command = shell + " exec ";
    if (timeoutSeconds > 0) command += "timeout " + std::to_string(timeoutSeconds) + " ";
    command += SwhostCommand(args, out, err);
    int raw = std::system(("(" + command + ")").c_str());
    SwhostOutcome run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadAndRemove(out);
    run.err = ReadAndRemove(err);
    return run;
}

std::vector<SwhostOutcome> RunSwhostAtOnce(const std::filesystem::path& scratch,
                                           const std::vector<std::vector<std::string>>& runs) {
    auto file = [&](size_t i, const char* kind) {
        return scratch / ("swhost." + std::to_string(i) + "." + kind);
    };
    // Each run in a subshell of its own that records its exit status; all in the background.
    std::string script;
    for (size_t i = 0; i < runs.size(); ++i)
        script += "(" + SwhostCommand(runs[i], file(i, "out"), file(i, "err")) + "; echo $? >" +
                  ShellQuote(file(i, "status").string()) + ") & ";
    // The final wait returns once the background subshells have ended, so the files are complete
    // when they are read.
    std::system((script + "wait").c_str());
    std::vector<SwhostOutcome> outcomes(runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        outcomes[i].out = ReadAndRemove(file(i, "out"));
        outcomes[i].err = ReadAndRemove(file(i, "err"));
        const std::string status = ReadAndRemove(file(i, "status"));
        outcomes[i].status = status.empty() ? -1 : std::atoi(status.c_str());
        if (outcomes[i].status > 128) outcomes[i].status = -1;  // ended by a signal
    }
    return outcomes;
}
