/*
 * Starts other programs with posix_spawn and, for RunTool, gathers what they print through a pipe.
 * RunTool and StartTool share Spawn, which sets up the child's three standard streams. RunTool
 * waits for the child itself; StartTool leaves it running, and its caller has to hand the process
 * id to StopTool, which also reaps it.
 */
#include "host/report/external_tool.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

extern char** environ;

namespace {

// Starts program with args, input from /dev/null, standard output into output (or /dev/null
// when it is -1) and standard error discarded; posix_spawn's result.
int Spawn(const std::string& program, const std::vector<std::string>& args, int output,
          pid_t& child) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The copy made by dup2 does not inherit close-on-exec, so the program keeps descriptor 1
    // although both pipe ends are closed on exec.
    if (output >= 0)
        posix_spawn_file_actions_adddup2(&actions, output, 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    // The pointers lead into args' own strings, which must stay unchanged until posix_spawn
    // returns.
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // posix_spawn returns the error number itself, which is why RunTool passes the result to
    // strerror and not errno.
    const int spawned =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned;
}

// The child's wait status, once it has ended.
int Wait(pid_t child) {
    int status = 0;
    // A signal can interrupt the wait before the child has ended; it is then taken up again.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

}  // namespace

bool ChromiumUnsandboxed() { return ::geteuid() == 0; }

std::vector<std::string> ChromiumCommand() {
    std::vector<std::string> command = {"chromium", "--headless"};
    if (ChromiumUnsandboxed()) command.push_back("--no-sandbox");
    return command;
}

std::optional<std::string> FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    const std::string dirs = path ? path : "";
    // The bound includes dirs.size() so that an empty last entry is seen too. An empty entry means
    // the current folder: "/a::/b" is tried as /a, "." and /b.
    for (size_t start = 0; start <= dirs.size();) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string dir = dirs.substr(start, end - start);
        const std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
        std::error_code ec;
        // X_OK also holds for a folder that may be entered, so folders are ruled out separately.
        if (::access(candidate.c_str(), X_OK) == 0 &&
            !std::filesystem::is_directory(candidate, ec))
            return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

ToolOutcome RunTool(const std::string& program, const std::vector<std::string>& args) {
    ToolOutcome outcome;
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        outcome.error = std::strerror(errno);
        return outcome;
    }
    pid_t child = 0;
    const int spawned = Spawn(program, args, pipeEnds[1], child);
    ::close(pipeEnds[1]);
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        outcome.error = std::strerror(spawned);
        return outcome;
    }
    char buffer[4096];
    // Reading goes on to the end of the output before the wait: a child that fills the pipe would
    // block for ever if it were waited for first. The end is seen only because the parent has
    // closed its own write end.
    for (;;) {
        const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (got > 0) {
            outcome.out.append(buffer, static_cast<size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(pipeEnds[0]);
    const int status = Wait(child);
    // A child ended by a signal has no exit status, and outcome keeps its -1.
    if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
    return outcome;
}

int StartTool(const std::string& program, const std::vector<std::string>& args) {
    pid_t child = 0;
    return Spawn(program, args, -1, child) == 0 ? child : -1;
}

void StopTool(int pid) {
    // To kill, 0 and -1 mean whole sets of processes, and -1 is what StartTool returns on failure.
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    Wait(pid);
}
