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

// The unprivileged user "nobody", whom root's tests become where permission bits must bind.
inline constexpr uid_t kNobody = 65534;

// Takes nobody's user, group and no other groups, for good; false where that was refused.
inline bool BecomeNobody() {
    return ::setgroups(0, nullptr) == 0 && ::setresgid(kNobody, kNobody, kNobody) == 0 &&
           ::setresuid(kNobody, kNobody, kNobody) == 0;
}

// As RunInChild, with the rights of nobody when the tests run as root.
inline int RunAsUnprivileged(const std::function<int()>& body) {
    return RunInChild([&body] {
        if (::geteuid() == 0 && !BecomeNobody()) {
            return 99;
        }
        return body();
    });
}
