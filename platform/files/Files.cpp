// SPDX-License-Identifier: MIT
#include "platform/files/Files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/FileDescriptor.h"
#include "platform/files/PathParts.h"

namespace wexo {

std::string ExecutablePath() {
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

bool FileExists(const std::string& path) {
    struct stat status;
    return IsUsablePath(path) && ::stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    if (!IsUsablePath(path)) {
        return std::nullopt;
    }
    // Not blocking, so that a pipe without a writer cannot hold the open.
    TFileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status;
    // A pipe or a device would block or never end: only a plain file has a whole content.
    if (!file.IsOpen() || ::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    // Reads to the end, not to the size seen: the file may grow or shrink meanwhile.
    const std::size_t expected = status.st_size > 0 ? status.st_size : 0;
    std::string content(expected + 1, '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == content.size()) {
            content.resize(content.size() * 2);
        }
        const ssize_t got = ::read(file.Get(), content.data() + used, content.size() - used);
        if (got == 0) {
            content.resize(used);
            return content;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        used += static_cast<std::size_t>(got);
    }
}

} // namespace wexo
