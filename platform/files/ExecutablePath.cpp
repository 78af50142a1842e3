// SPDX-License-Identifier: MIT
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/Files.h"
#include "platform/files/PathParts.h"

namespace wexo {

namespace {

std::string CurrentFolder() {
    std::unique_ptr<char, decltype(&std::free)> folder(::getcwd(nullptr, 0), &std::free);
    return folder ? std::string(folder.get()) : std::string();
}

// Taken before main, so that a later change of folder cannot mislead a relative start path.
const std::string startFolder = CurrentFolder();

std::string PathFromProc() {
    std::string path(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0) {
            return {};
        }
        if (static_cast<std::size_t>(length) < path.size()) {
            path.resize(static_cast<std::size_t>(length));
            return path;
        }
        path.resize(path.size() * 2);
    }
}

// The path the program was started by, as the kernel handed it over, made absolute
// against the folder it was started in and with its links resolved, as /proc gives it.
std::string PathFromStart() {
    const unsigned long address = ::getauxval(AT_EXECFN);
    if (address == 0) {
        return {};
    }
    // getauxval gives the address of the path as a number.
    const char* started = nullptr;
    static_assert(sizeof started == sizeof address);
    std::memcpy(&started, &address, sizeof address);
    std::string path = started;
    if (path.empty()) {
        return {};
    }
    // A program started from a descriptor has no path of its own.
    if (path.starts_with("/dev/fd/") || path.starts_with("/proc/")) {
        return {};
    }
    if (!path.starts_with('/')) {
        if (startFolder.empty()) {
            return {};
        }
        path = JoinPath(startFolder, path);
    }
    char resolved[PATH_MAX];
    struct stat status;
    if (::realpath(path.c_str(), resolved) == nullptr || ::stat(resolved, &status) != 0 ||
        !S_ISREG(status.st_mode)) {
        return {};
    }
    return resolved;
}

} // namespace

std::string ExecutablePath() {
    if (std::string path = PathFromProc(); !path.empty()) {
        return path;
    }
    return PathFromStart();
}

} // namespace wexo
