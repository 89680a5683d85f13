// swhost open: a project's page in the desktop's browser in one step, published into a
// temporary site; a page whose events are read on the server through `swhost serve`.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "host/cli/arguments.h"
#include "host/cli/command.h"
#include "host/library/library.h"
#include "host/project/project.h"
#include "host/project/project_file.h"
#include "host/project/project_outline.h"
#include "host/project/project_pages.h"
#include "platform/shell_open.h"

// RunOpen calls the publish command directly and passes on its exit status when it fails.
int RunPublish(CommandContext& context);

namespace {

// A port on 127.0.0.1 that nothing listens on at this moment.
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;
    // sin_port stays 0, which asks the kernel to choose a free port; getsockname then reads back
    // which one it chose. If a call fails, port stays 0, which callers take as "none".
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

// Makes one connection and closes it at once. RunOpen calls this repeatedly to learn when the
// server is ready; a socket that cannot be created counts as not ready.
bool Accepts(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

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

}  // namespace

// Picks a page, publishes the whole project into a new temporary folder and opens that page. A
// plain page is opened as a file and the command ends; a PHP page is opened through a local
// server, and the command stays until that server ends.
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
    // Points into project.pages, so the pages must not be changed while it is in use.
    const ProjectPage* page = nullptr;
    if (const std::string* name = args.Value("--page")) {
        std::string error;
        page = FindPage(project, *name, error);
        if (!page) {
            std::fprintf(stderr, "swhost open: %s\n", error.c_str());
            return 1;
        }
    } else {
        // Without --page the first page that has a calendar is taken, in project order; if none
        // has one, the first page of the project.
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

    // An empty TMPDIR is treated like an unset one, and both lead to /tmp.
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/swhost-open-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        std::fprintf(stderr, "swhost open: cannot create a folder '%s': %s\n", pattern.c_str(),
                     std::strerror(errno));
        return 1;
    }
    // mkdtemp has replaced the X's in pattern, so this is the folder's real name. The folder is
    // left in place: when a plain file is opened, this command ends while the browser may still be
    // reading it.
    const std::string site = pattern;
    CommandContext publish{context.libraryPath, {projectPath, site}};
    if (int status = RunPublish(publish)) return status;
    // Writes out what publish has printed before other programs start, so that their output cannot
    // appear ahead of it.
    std::fflush(stdout);

    // The published file's extension decides the way: anything but ".php" can be read by the
    // browser straight from disk.
    if (std::filesystem::path(file).extension() != ".php") {
        const std::string document = site + "/" + file;
        std::printf("opening %s\n", document.c_str());
        if (!ShellOpenDocument(CString::FromUtf8(document))) {
            std::fprintf(stderr, "swhost open: cannot start '%s'\n",
                         DocumentOpenCommand().ToUtf8().c_str());
            return 1;
        }
        return 0;
    }

    // PHP reads the page's events, so the browser is given the page through a web server.
    const int port = FreePort();
    // A failed search for a port is turned into -1, the value a failed fork gives, so one message
    // covers both.
    const pid_t server = port ? StartServer(context.libraryPath, site, port) : -1;
    if (server < 0) {
        std::fprintf(stderr, "swhost open: cannot start 'swhost serve %s'\n", site.c_str());
        return 1;
    }
    // Set before the handlers are installed, so that StopServer finds the process id from the
    // first signal on.
    serverProcess = server;
    // Zero flags mean no SA_RESTART: a signal interrupts waitpid with EINTR, which the last loop
    // expects.
    struct sigaction stop {};
    stop.sa_handler = StopServer;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &stop, nullptr);
    int status = 0;
    // Tries every 20 ms until the server answers, because a browser sent there too early would
    // show a connection error.
    while (!Accepts(port)) {
        // WNOHANG makes this a quick look instead of a wait. Without it a server that failed to
        // start would keep the loop running for ever.
        const pid_t ended = ::waitpid(server, &status, WNOHANG);
        // A server that ends before it answers is a failure even with exit status 0, so the result
        // is at least 1: 0 becomes 1 and 127 stays 127. Death by a signal gives 1.
        if (ended == server) return WIFEXITED(status) ? std::max(1, WEXITSTATUS(status)) : 1;
        ::usleep(20000);
    }
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/" + file;
    std::printf("opening %s (Ctrl-C stops the server)\n", url.c_str());
    // Flushed so that the address can be seen while the command waits. If the browser does not
    // start, the server keeps running and the address can still be opened by hand.
    std::fflush(stdout);
    if (!ShellOpenDocument(CString::FromUtf8(url)))
        std::fprintf(stderr, "swhost open: cannot start '%s'\n",
                     DocumentOpenCommand().ToUtf8().c_str());
    // Ctrl-C, or a signal to end, ends the server; this process waits for it and ends with it.
    while (::waitpid(server, &status, 0) < 0)
        if (errno != EINTR) return 1;
    // The server's own exit status is not passed on, since being stopped by Ctrl-C is the normal
    // end.
    return 0;
}
