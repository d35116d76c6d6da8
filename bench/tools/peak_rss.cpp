// vorlane-peak-rss COMMAND [ARGUMENT...]: runs the command and prints the peak resident set of its
// process and of the processes it waited for, in kibibytes, as the kernel reports it when the
// command ends. The command's exit status becomes this program's.
//
// A process that is started by a program and then replaces itself with another starts its peak
// with the peak of the program it was copied from. This small program keeps that start small, so
// that the figure is the command's own, whatever the size of the program that asks for it.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: vorlane-peak-rss COMMAND [ARGUMENT...]\n");
        return 2;
    }
    const pid_t child = fork();
    if (child < 0)
        return 1;
    if (child == 0) {
        execv(argv[1], argv + 1);
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (wait4(child, &status, 0, &usage) != child)
        return 1;
    std::printf("%ld\n", usage.ru_maxrss);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
