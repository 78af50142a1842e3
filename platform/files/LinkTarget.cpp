// SPDX-License-Identifier: MIT
#include "internal/LinkTarget.h"

#include <climits>
#include <unistd.h>

#include "platform/files/PathParts.h"
#include "platform/files/RetryOnInterrupt.h"

namespace wexo::internal {

namespace {

// As many hops as the kernel allows before it gives ELOOP.
constexpr int kMostHops = 40;

} // namespace

std::string AfterLinksOfItsName(const std::string& path) {
    std::string at = path;
    char target[PATH_MAX];
    for (int hop = 0; hop < kMostHops && IsUsablePath(at); ++hop) {
        const ssize_t length =
            RetryOnInterrupt([&] { return ::readlink(at.c_str(), target, sizeof target); });
        if (length <= 0 || static_cast<std::size_t>(length) == sizeof target) {
            break;
        }
        // A relative link counts from the folder it lies in.
        std::string next = target[0] == '/' ? std::string() : FolderPartWithSlash(at);
        next.append(target, static_cast<std::size_t>(length));
        at = std::move(next);
    }
    return at;
}

} // namespace wexo::internal
