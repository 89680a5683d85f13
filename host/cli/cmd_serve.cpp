// swhost serve: PHP's built-in web server on a published site, so that pages whose events
// are read on the server can be looked at without uploading them.
//
// The preview holds a page to the limits of a small host (Debian's php-fpm: 5 workers,
// memory_limit 128M, max_execution_time 30 s), so a page that would fail there fails here,
// and PHP's reason is printed on the terminal. It stays on the built-in server, with several
// workers, rather than php-fpm behind a front: a designer's machine has PHP's command-line
// interpreter more often than php-fpm, which also needs a pool file, a socket and an HTTP
// server in front of it.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "host/cli/arguments.h"
#include "host/cli/command.h"

namespace {

constexpr int kDefaultPort = 8080;
constexpr const char* kWorkers = "5";
constexpr const char* kMemoryLimit = "128M";
constexpr const char* kTimeLimit = "30";

std::optional<std::string> FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0 && !std::filesystem::is_directory(candidate))
            return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

volatile sig_atomic_t serverGroup = 0;

// PHP's workers outlive their parent when only it is told to end: the whole group is.
void StopServer(int) {
    if (serverGroup > 0) ::kill(-static_cast<pid_t>(serverGroup), SIGTERM);
}

}  // namespace

int RunServe(CommandContext& context) {
    constexpr Option kOptions[] = {{"--port", "a number from 1 to 65535"}};
    Arguments args;
    int port = kDefaultPort;
    if (auto error = args.Parse(context.args, kOptions);
        error || (error = args.WholeNumber("--port", port, 1, 65535)) ||
        (error = args.ExpectWords({"SITE_DIR"})))
        return UsageError("serve", *error);
    const std::string& site = args.words()[0];
    std::error_code ec;
    if (!std::filesystem::is_directory(site, ec)) {
        std::fprintf(stderr, "swhost serve: '%s' is not a folder\n", site.c_str());
        return 1;
    }
    std::optional<std::string> php = FindOnPath("php");
    if (!php) {
        std::fprintf(stderr,
                     "swhost serve: cannot find 'php' on PATH; install PHP's command-line "
                     "interpreter (Debian: apt-get install php-cli php-mysql)\n");
        return 1;
    }

    std::string address = "127.0.0.1:" + std::to_string(port);
    std::printf("serving %s at http://%s/ (Ctrl-C stops) with a small host's limits: %s "
                "workers, memory_limit %s, max_execution_time %s s\n",
                site.c_str(), address.c_str(), kWorkers, kMemoryLimit, kTimeLimit);
    std::fflush(stdout);
    setenv("PHP_CLI_SERVER_WORKERS", kWorkers, 1);
    const std::string memory = std::string("memory_limit=") + kMemoryLimit;
    const std::string time = std::string("max_execution_time=") + kTimeLimit;
    // A page published again is served as it now is: the opcode cache would keep the old
    // script for up to opcache.revalidate_freq seconds. As on a host, errors go to the log
    // (here the terminal), not into the page.
    const char* argv[] = {"php", "-d", "opcache.enable=0", "-d", "opcache.revalidate_freq=0",
                          "-d", memory.c_str(), "-d", time.c_str(), "-d", "display_errors=0",
                          "-d", "log_errors=1", "-d", "error_reporting=E_ALL",
                          "-S", address.c_str(), "-t", site.c_str(), nullptr};
    const pid_t child = ::fork();
    if (child < 0) {
        std::fprintf(stderr, "swhost serve: cannot start '%s': %s\n", php->c_str(), std::strerror(errno));
        return 1;
    }
    if (child == 0) {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::execv(php->c_str(), const_cast<char* const*>(argv));
        std::fprintf(stderr, "swhost serve: cannot run '%s': %s\n", php->c_str(), std::strerror(errno));
        _exit(127);
    }
    ::setpgid(child, child);
    serverGroup = child;
    struct sigaction action = {};
    action.sa_handler = StopServer;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    ::kill(-child, SIGTERM);
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return WTERMSIG(status) == SIGTERM || WTERMSIG(status) == SIGINT ? 0 : 1;
}
