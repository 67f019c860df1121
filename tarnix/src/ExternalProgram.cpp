/*
 * Runs external programs through posix_spawn. outputOf searches PATH for the program, collects its
 * standard output through a pipe with standard error sent to /dev/null, and returns it only when
 * the program exits with status 0. startDetached has a shell start the program in the background
 * and waits only for that shell.
 */
#include "ExternalProgram.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tarnix {

namespace {

std::vector<char*> argumentVector(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    return args;
}

bool exitedCleanly(pid_t pid)
{
    int status = 0;
    // Retries when a signal interrupts the wait; any other waitpid failure counts as an unclean
    // exit.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

std::optional<std::string> outputOf(const std::vector<std::string>& argv)
{
    int pipeEnds[2];
    // O_CLOEXEC keeps both pipe ends out of the child, apart from the write end duplicated onto
    // its stdout.
    if (argv.empty() || ::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    std::vector<char*> args = argumentVector(argv);
    const int started = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t got; started == 0 && (got = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        output.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    if (started != 0 || !exitedCleanly(pid))
        return std::nullopt;
    return output;
}

bool startDetached(const std::vector<std::string>& argv)
{
    // A shell starts the program in the background and exits at once, so nothing is left to reap.
    std::vector<std::string> shell {"/bin/sh", "-c", "\"$@\" >/dev/null 2>&1 </dev/null &", "sh"};
    // The words after "sh" become $1, $2 and so on, so "$@" runs them as given, without shell word
    // splitting.
    shell.insert(shell.end(), argv.begin(), argv.end());
    pid_t pid = 0;
    std::vector<char*> args = argumentVector(shell);
    if (::posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        return false;
    return exitedCleanly(pid);
}

} // namespace tarnix
