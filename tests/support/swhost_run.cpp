#include "tests/support/swhost_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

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
    for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

SwhostOutcome RunSwhost(const std::filesystem::path& scratch, const std::vector<std::string>& args,
                        const std::string& shell, int timeoutSeconds) {
    const std::filesystem::path out = scratch / "swhost.out", err = scratch / "swhost.err";
    std::string command = shell + " exec ";
    if (timeoutSeconds > 0) command += "timeout " + std::to_string(timeoutSeconds) + " ";
    command += ShellQuote(DAYLOOM_SWHOST);
    for (const std::string& arg : args) command += " " + ShellQuote(arg);
    command += " >" + ShellQuote(out.string()) + " 2>" + ShellQuote(err.string());
    int raw = std::system(("(" + command + ")").c_str());
    SwhostOutcome run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadAndRemove(out);
    run.err = ReadAndRemove(err);
    return run;
}
