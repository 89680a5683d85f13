#include "platform/shell_open.h"

#include <errno.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

CString DocumentOpenCommand() {
    const char* command = getenv("DAYLOOM_OPEN_COMMAND");
    return CString::FromUtf8(command && *command ? command : "xdg-open");
}

bool ShellOpenDocument(const CString& path) {
    // Everything the children need is made before fork: after it, only exec and _exit.
    std::string program = DocumentOpenCommand().ToUtf8();
    std::string document = path.ToUtf8();
    char* argv[] = {program.data(), document.data(), nullptr};
    // The opener is a grandchild, so it is never left as a zombie of the host's process.
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        pid_t opener = fork();
        if (opener == 0) {
            execvp(argv[0], argv);
            _exit(127);
        }
        _exit(opener < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int StartDocumentOpener(const CString& path) {
    std::string program = DocumentOpenCommand().ToUtf8();
    std::string document = path.ToUtf8();
    char* argv[] = {program.data(), document.data(), nullptr};
    const pid_t child = fork();
    if (child == 0) {
        setsid();
        execvp(argv[0], argv);
        _exit(127);
    }
    return child < 0 ? -1 : static_cast<int>(child);
}
