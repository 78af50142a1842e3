// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// A program of the system run to its end: its exit code (-1 when it did not exit by
// itself or could not start) and everything it printed, standard error included.
struct TProgramRun {
    int exitCode = -1;
    std::string output;
};

inline TProgramRun RunProgram(const std::vector<std::string>& arguments) {
    TProgramRun run;
    int pipeEnds[2];
    if (arguments.empty() || ::pipe(pipeEnds) != 0) {
        return run;
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::dup2(pipeEnds[1], STDERR_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    char buffer[4096];
    ssize_t length = 0;
    while ((length = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        run.output.append(buffer, static_cast<std::size_t>(length));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    }
    return run;
}

// What Debian's desktop-file-validate says about a desktop entry: empty when it
// accepts the entry without a word.
inline std::string DesktopEntryComplaints(const std::string& path) {
    const TProgramRun run = RunProgram({"desktop-file-validate", path});
    return run.exitCode == 0 ? run.output
                             : "exit " + std::to_string(run.exitCode) + ": " + run.output;
}
