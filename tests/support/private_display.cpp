/*
 * Forks an Xvfb process and learns its display number through a pipe, which the server writes to
 * once it is ready. Start() waits about 30 seconds at most, then either sets $DISPLAY or reaps the
 * child and leaves the reason in error_. A positive pid_ means a child that still has to be
 * reaped, which the destructor does.
 */
#include "tests/support/private_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

bool PrivateDisplay::Wanted() {
    const char* wanted = std::getenv("DAYLOOM_PRIVATE_DISPLAY");
    return wanted && std::strcmp(wanted, "1") == 0;
}

PrivateDisplay::~PrivateDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

bool PrivateDisplay::Start(const std::string& size) {
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) {
        error_ = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    // Xvfb picks the number itself (-displayfd) under its lock files, so servers started at
    // once never race for one, and writes it once it takes connections.
    const std::string fd = std::to_string(ready[1]);
    const std::string screen = size + "x24";
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                          "-nolisten", "tcp", nullptr};
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        // A test killed at its timeout leaves no server behind.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The parent may have died before prctl took effect, and then no signal would come.
        if (getppid() != parent) _exit(1);
        // pipe2 marked both ends close-on-exec; the server must inherit this one.
        fcntl(ready[1], F_SETFD, 0);
        int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        execvp(argv[0], const_cast<char* const*>(argv));
        // Reached only when execvp failed; the parent reads 127 as a missing program.
        _exit(127);
    }
    // While the parent held this end open, read() would never report that the server had exited.
    close(ready[1]);
    if (pid_ < 0) {
        pid_ = 0;
        close(ready[0]);
        error_ = std::string("cannot start Xvfb: ") + std::strerror(errno);
        return false;
    }

    std::string number;
    bool ended = false;  // the server closed its end: it has exited
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The line break marks the number as complete: of "12" the first byte alone would name display
    // 1.
    while (number.empty() || number.back() != '\n') {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        pollfd wait{ready[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&wait, 1, static_cast<int>(left.count())) <= 0) break;
        char c;
        if (read(ready[0], &c, 1) != 1) {
            ended = true;
            break;
        }
        number += c;
    }
    close(ready[0]);
    if (number.empty() || number.back() != '\n') {
        int status = 0;
        if (!ended) kill(pid_, SIGTERM);
        waitpid(pid_, &status, 0);
        // Already reaped, so the destructor must not signal this id, which may belong to another
        // process by then.
        pid_ = 0;
        if (!ended)
            error_ = "Xvfb took no connections within 30 seconds";
        else if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
            error_ = "Xvfb is missing (the package xvfb)";
        else
            error_ = "Xvfb ended before it took connections";
        return false;
    }
    number.pop_back();
    setenv("DISPLAY", (":" + number).c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    return true;
}
