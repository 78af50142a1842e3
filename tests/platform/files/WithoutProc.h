// SPDX-License-Identifier: MIT
#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include "tests/platform/files/ChildProcess.h"

// What a child returns where the machine gives it no mount namespace of its own (not
// root, or namespaces not allowed), so that /proc cannot be taken away.
inline constexpr int kNoMountNamespace = 77;
inline constexpr const char* kNoMountNamespaceReason =
    "taking /proc away needs a mount namespace of its own (root, unshare(CLONE_NEWNS))";

// As RunInChild, in a mount namespace of the child's own without /proc, as in a
// container or a sandbox that does not mount it.
inline int RunWithoutProc(const std::function<int()>& body) {
    return RunInChild([&body] {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::umount2("/proc", MNT_DETACH) != 0 || ::access("/proc/self", F_OK) == 0) {
            return kNoMountNamespace;
        }
        return body();
    });
}
