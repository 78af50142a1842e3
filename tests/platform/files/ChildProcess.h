// SPDX-License-Identifier: MIT
#pragma once

#include <cstdlib>
#include <functional>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs `body` in a forked child and returns its exit status, or -1 when the
// child did not exit by itself. Faults that would harm the test process (a file
// size limit, another user's rights) are made real in the child only.
inline int RunInChild(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(body());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// As RunInChild, with the rights of the unprivileged user "nobody" when the
// tests run as root, so that permission bits bind.
inline int RunAsUnprivileged(const std::function<int()>& body) {
    return RunInChild([&body] {
        constexpr uid_t kNobody = 65534;
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
             ::setresuid(kNobody, kNobody, kNobody) != 0)) {
            return 99;
        }
        return body();
    });
}
