// swhost serve: PHP's built-in web server on a published site, so that pages whose events
// are read on the server can be looked at without uploading them.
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
    std::printf("serving %s at http://%s/ (Ctrl-C stops)\n", site.c_str(), address.c_str());
    std::fflush(stdout);
    // PHP takes over this process, so Ctrl-C and the exit status are its own.
    // A page published again is served as it now is: the opcode cache would keep the old
    // script for up to opcache.revalidate_freq seconds.
    const char* argv[] = {"php", "-d", "opcache.enable=0", "-d", "opcache.revalidate_freq=0",
                          "-S", address.c_str(), "-t", site.c_str(), nullptr};
    execv(php->c_str(), const_cast<char* const*>(argv));
    std::fprintf(stderr, "swhost serve: cannot run '%s': %s\n", php->c_str(), std::strerror(errno));
    return 1;
}
