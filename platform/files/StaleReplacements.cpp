// SPDX-License-Identifier: MIT
#include "internal/StaleReplacements.h"

#include <array>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "internal/FileDescriptor.h"
#include "internal/ReplacementNames.h"
#include "platform/files/FileIdentity.h"
#include "platform/files/RetryOnInterrupt.h"

namespace wexo::internal {

namespace {

// Collects the names before anything is removed, so that unlinking never changes the folder while
// it is being read. A folder that cannot be opened gives an empty list.
std::vector<std::string> ReplacementNamesIn(int folder) {
    std::vector<std::string> names;
    // Opening "." anew gives the listing its own read position, apart from that of `folder`.
    const TFileDescriptor listing(RetryOnInterrupt(
        [&] { return ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
    if (!listing.IsOpen()) {
        return names;
    }
    alignas(dirent64) std::array<char, 16384> entries;
    for (;;) {
        const ssize_t got = RetryOnInterrupt(
            [&] { return ::getdents64(listing.Get(), entries.data(), entries.size()); });
        // Zero is the end of the folder; an error also ends the listing, with the names found so
        // far.
        if (got <= 0) {
            return names;
        }
        for (std::size_t offset = 0; offset < static_cast<std::size_t>(got);) {
            const auto* entry = reinterpret_cast<const dirent64*>(entries.data() + offset);
            if (IsReplacementName(entry->d_name)) {
                names.emplace_back(entry->d_name);
            }
            // Records vary in length: with 24 and 32 bytes, got is 56 and the offsets run 0, 24,
            // 56.
            offset += entry->d_reclen;
        }
    }
}

void RemoveIfStale(int folder, const std::string& name) {
    struct stat seen;
    if (RetryOnInterrupt(
            [&] { return ::fstatat(folder, name.c_str(), &seen, AT_SYMLINK_NOFOLLOW); }) != 0 ||
        !S_ISREG(seen.st_mode) || seen.st_nlink != 1) {
        return;
    }
    const TFileDescriptor file(RetryOnInterrupt([&] {
        // Should the name have changed hands since fstatat, O_NOFOLLOW refuses a link and
        // O_NONBLOCK keeps a FIFO from blocking the open.
        return ::openat(folder, name.c_str(),
                        O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    }));
    // A running save holds its lock until its file has moved over the target.
    if (!file.IsOpen() ||
        RetryOnInterrupt([&] { return ::flock(file.Get(), LOCK_EX | LOCK_NB); }) != 0) {
        return;
    }
    // Still the file that was looked at, under its name.
    struct stat opened;
    struct stat named;
    // A save may finish between the first look and the lock; its file is then the target, and the
    // lookup by the old name fails.
    if (RetryOnInterrupt([&] { return ::fstat(file.Get(), &opened); }) != 0 ||
        !SameFile(opened, seen) || opened.st_nlink != 1 ||
        RetryOnInterrupt(
            [&] { return ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW); }) != 0 ||
        !SameFile(named, seen)) {
        return;
    }
    // The lock is still held, so a save that created this file but had not locked it waits, then
    // sees no links and picks another name.
    RetryOnInterrupt([&] { return ::unlinkat(folder, name.c_str(), 0); });
}

} // namespace

void RemoveStaleReplacements(int folder) {
    for (const std::string& name : ReplacementNamesIn(folder)) {
        RemoveIfStale(folder, name);
    }
}

} // namespace wexo::internal
