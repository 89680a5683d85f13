// swhost open: a project's page in the desktop's browser in one step, published into a
// temporary site; a page whose events are read on the server through `swhost serve`.
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "host/cli/arguments.h"
#include "host/cli/command.h"
#include "host/library/library.h"
#include "host/project/project.h"
#include "host/project/project_file.h"
#include "host/project/project_outline.h"
#include "host/project/project_pages.h"
#include "host/report/loopback_port.h"
#include "platform/shell_open.h"

// RunOpen calls the publish command directly and passes on its exit status when it fails.
int RunPublish(CommandContext& context);

namespace {

// Shared with the signal handler, hence the type. It is 0 until a server has been started.
volatile sig_atomic_t serverProcess = 0;

// The server ends with this process, however it is told to end.
void StopServer(int) {
    // The test matters because kill with process id 0 would signal this process's whole group.
    // kill is among the calls permitted in a signal handler.
    if (serverProcess > 0) ::kill(static_cast<pid_t>(serverProcess), SIGTERM);
}

// Runs `swhost serve site --port port` as a child; its process id, or -1.
pid_t StartServer(const std::string& library, const std::string& site, int port) {
    // Starts the same executable that is running now, wherever it was started from, without a
    // search of PATH.
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string portText = std::to_string(port);
    // execv wants writable char pointers, so each argument needs a named string that lives until
    // the call. They are built before fork, which leaves the child nothing to allocate.
    std::string libraryOption = "--library";
    std::string command = "serve";
    std::string siteArg = site;
    std::string portOption = "--port";
    std::string libraryPath = library;
    // Reads as: swhost --library PATH serve SITE --port N. The closing null pointer marks the end
    // for execv.
    char* argv[] = {self.data(),    libraryOption.data(), libraryPath.data(), command.data(),
                    siteArg.data(), portOption.data(),    portText.data(),    nullptr};
    const pid_t child = ::fork();
    if (child == 0) {
        // Also when this process is killed outright.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::execv(argv[0], argv);
        // Reached only if execv failed. _exit leaves the stdio buffers copied from the parent
        // unflushed, so their text is not printed twice. RunOpen sees 127 as the status of a
        // server that ended early.
        _exit(127);
    }
    return child;
}

// How long an opener may take to hand the page over and end. One that is still running then is
// a browser showing the page in the foreground, which may run for as long as it is open.
constexpr int kOpenerMilliseconds = 5000;

// Why the opener that ended with status showed nothing, or empty when it opened the document.
std::string OpenerFailure(int status) {
    const std::string command = "'" + DocumentOpenCommand().ToUtf8() + "'";
    if (WIFEXITED(status)) {
        if (WEXITSTATUS(status) == 0) return {};
        if (WEXITSTATUS(status) == 127) return command + " could not be run";
        return command + " ended with status " + std::to_string(WEXITSTATUS(status));
    }
    return command + " was ended by signal " + std::to_string(WTERMSIG(status));
}

// Waits for a child; its status, or -1 when it could not be waited for.
int WaitFor(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return status;
}

// Nothing is left of a site no browser will show.
void RemoveSite(const std::string& site) {
    std::error_code ec;
    std::filesystem::remove_all(site, ec);
}

int NotOpened(const std::string& site, const std::string& reason) {
    RemoveSite(site);
    std::fprintf(stderr,
                 "swhost open: no browser shows the page: %s; the temporary site %s was removed\n",
                 reason.c_str(), site.c_str());
    return 1;
}

}  // namespace

int RunOpen(CommandContext& context) {
    constexpr Option kOptions[] = {{"--page", "a page"}};
    Arguments args;
    if (auto error = args.Parse(context.args, kOptions); error || (error = args.ExpectWords({"PROJECT"})))
        return UsageError("open", *error);
    const std::string projectPath = args.words()[0];
    ExtensionLibrary library(context.libraryPath);
    if (!library.ReportOk()) return 1;
    Project project(library);
    if (auto error = LoadProject(projectPath, project)) {
        std::fprintf(stderr, "swhost open: %s\n", error->c_str());
        return 1;
    }
    const ProjectPage* page = nullptr;
    if (const std::string* name = args.Value("--page")) {
        std::string error;
        page = FindPage(project, *name, error);
        if (!page) {
            std::fprintf(stderr, "swhost open: %s\n", error.c_str());
            return 1;
        }
    } else {
        for (const ProjectPage& candidate : project.pages)
            if (!page && !candidate.calendars.empty()) page = &candidate;
        if (!page && !project.pages.empty()) page = &project.pages.front();
    }
    if (!page) {
        std::fprintf(stderr,
                     "swhost open: the project has no page to open (add one with 'swhost pages "
                     "%s add TITLE')\n",
                     projectPath.c_str());
        return 1;
    }
    const std::string file = PublishedFileName(library, *page);

    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/swhost-open-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        std::fprintf(stderr, "swhost open: cannot create a folder '%s': %s\n", pattern.c_str(),
                     std::strerror(errno));
        return 1;
    }
    const std::string site = pattern;
    CommandContext publish{context.libraryPath, {projectPath, site}};
    if (int status = RunPublish(publish)) {
        RemoveSite(site);
        return status;
    }
    std::fflush(stdout);

    if (std::filesystem::path(file).extension() != ".php") {
        const std::string document = site + "/" + file;
        std::printf("opening %s\n", document.c_str());
        std::fflush(stdout);
        const pid_t opener = StartDocumentOpener(CString::FromUtf8(document));
        if (opener < 0)
            return NotOpened(site,
                             std::string("no process could be made: ") + std::strerror(errno));
        for (int waited = 0; waited < kOpenerMilliseconds; waited += 20) {
            int status = 0;
            if (::waitpid(opener, &status, WNOHANG) == opener) {
                const std::string failure = OpenerFailure(status);
                return failure.empty() ? 0 : NotOpened(site, failure);
            }
            ::usleep(20000);
        }
        return 0;
    }

    // PHP reads the page's events, so the browser is given the page through a web server.
    const int port = FreeLoopbackPort();
    const pid_t server = port ? StartServer(context.libraryPath, site, port) : -1;
    if (server < 0) return NotOpened(site, "'swhost serve " + site + "' could not be started");
    serverProcess = server;
    struct sigaction stop {};
    stop.sa_handler = StopServer;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &stop, nullptr);
    int status = 0;
    while (!LoopbackAccepts(port)) {
        const pid_t ended = ::waitpid(server, &status, WNOHANG);
        if (ended == server) {
            RemoveSite(site);
            return WIFEXITED(status) ? std::max(1, WEXITSTATUS(status)) : 1;
        }
        ::usleep(20000);
    }
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/" + file;
    std::printf("opening %s (Ctrl-C stops the server)\n", url.c_str());
    std::fflush(stdout);
    const pid_t opener = StartDocumentOpener(CString::FromUtf8(url));
    std::string failure =
        opener < 0 ? std::string("no process could be made: ") + std::strerror(errno) : "";
    // Ctrl-C, or a signal to end, ends the server; this process waits for it and ends with it.
    // An opener that fails ends the server too: nobody is shown what it serves.
    for (bool serving = failure.empty(); serving;) {
        const pid_t ended = ::waitpid(-1, &status, 0);
        if (ended < 0 && errno == EINTR) continue;
        if (ended < 0 || ended == server) break;
        if (ended == opener && !(failure = OpenerFailure(status)).empty()) serving = false;
    }
    if (!failure.empty()) {
        StopServer(0);
        WaitFor(server);
        return NotOpened(site, failure);
    }
    RemoveSite(site);
    return 0;
}
