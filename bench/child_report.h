// SPDX-License-Identifier: MIT
// What the benchmarks that measure a fresh process share: running it as a
// child and reading the one report it writes on a pipe.
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Forks; in the child, with standard error sent to /dev/null, calls exec
// with the pipe's write end, for it to set the child up and exec the program
// (returning from it is a failure). Gives everything the child wrote on the
// pipe, or nothing when the pipe could not be made or the child did not end
// with status 0.
inline std::optional<std::string> childReport(const std::function<void(int reportFd)>& exec)
{
    int fds[2];
    if (pipe(fds) != 0)
        return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        if (FILE* quiet = std::freopen("/dev/null", "w", stderr); !quiet)
            _exit(126);
        exec(fds[1]);
        _exit(127);
    }
    close(fds[1]);
    std::string report;
    char buffer[128];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, std::size_t(n));
    close(fds[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return report;
}
