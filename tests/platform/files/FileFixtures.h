// SPDX-License-Identifier: MIT
#pragma once

// Real files for the tests.

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/files/Files.h"
#include "tests/platform/files/TempFolder.h"

using namespace wexo;

// Whether another open file could take an flock of `path` now.
inline bool IsLocked(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    // An flock belongs to the open file description, so this new one conflicts even with a lock
    // held by this same process. If the probe gets the lock, the close below gives it up again.
    const bool locked = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(descriptor);
    return locked;
}

inline void WriteFile(const std::string& path, const std::string& content, mode_t mode = 0644) {
    // The temporary stream closes at the semicolon, so the bytes are written before chmod sets the
    // exact mode, whatever the umask.
    std::ofstream(path, std::ios::binary) << content;
    ::chmod(path.c_str(), mode);
}

inline mode_t PermissionBits(const std::string& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    // Drops the file type: 0100640 gives 0640. A failed stat gives 0.
    return status.st_mode & 07777;
}

// A file that cannot be opened reads as empty.
inline std::string FileContent(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// The replacement files that a kill mid-write can leave in a folder.
inline std::vector<std::string> ReplacementFilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Only the name counts here, so a folder or link so named is listed too.
        if (name.starts_with(kReplacementFilePrefix)) {
            names.push_back(name);
        }
    }
    return names;
};
