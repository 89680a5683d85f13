// swhost serve: PHP's built-in web server on a published site, so that pages whose events
// are read on the server can be looked at without uploading them.
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "host/command.h"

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

std::optional<int> ParsePort(const std::string& text) {
    int port = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (ec != std::errc() || end != text.data() + text.size() || port < 1 || port > 65535)
        return std::nullopt;
    return port;
}

}  // namespace

int RunServe(CommandContext& context) {
    std::string site;
    int port = kDefaultPort;
    for (size_t i = 0; i < context.args.size(); ++i) {
        const std::string& arg = context.args[i];
        if (arg == "--port") {
            std::optional<int> value;
            if (i + 1 < context.args.size()) value = ParsePort(context.args[++i]);
            if (!value) {
                std::fprintf(stderr, "swhost serve: --port needs a number from 1 to 65535\n");
                return 2;
            }
            port = *value;
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "swhost serve: unknown option '%s'\n", arg.c_str());
            return 2;
        } else if (site.empty()) {
            site = arg;
        } else {
            std::fprintf(stderr, "swhost serve: one SITE_DIR only (try 'swhost serve --help')\n");
            return 2;
        }
    }
    if (site.empty()) {
        std::fprintf(stderr, "swhost serve: missing SITE_DIR (try 'swhost serve --help')\n");
        return 2;
    }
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
