/* peak_memory FILE PROGRAM [ARGS...]: runs PROGRAM and writes its peak resident set in
 * kilobytes into FILE; exits with PROGRAM's status. A process started straight from a large
 * one counts that one's pages in its own peak (the kernel records the replaced memory at the
 * exec), so the benchmarks start programs through this small one. */
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: peak_memory FILE PROGRAM [ARGS...]\n");
        return 2;
    }
    pid_t pid = fork();
    if (pid < 0) return 127;
    if (pid == 0) {
        execv(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    struct rusage usage;
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status)) return 127;
    FILE* out = fopen(argv[1], "w");
    if (!out) return 127;
    fprintf(out, "%ld\n", usage.ru_maxrss);
    fclose(out);
    return WEXITSTATUS(status);
}
