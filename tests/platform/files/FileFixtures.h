// SPDX-License-Identifier: MIT
#pragma once

// Real files for the tests.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/files/Files.h"
#include "tests/platform/files/TempFolder.h"

using namespace wexo;

// Writes, reads and inspects real files for the tests. Writing sets the mode last, once the
// temporary stream has closed: a read-only mode then cannot block the write, and the process's
// umask does not alter the result.
inline void WriteFile(const std::string& path, const std::string& content, mode_t mode = 0644) {
    std::ofstream(path, std::ios::binary) << content;
    ::chmod(path.c_str(), mode);
}

inline mode_t PermissionBits(const std::string& path) {
    // Zeroed first, so a path that cannot be examined gives 0.
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

inline std::string FileContent(const std::string& path) {
    // A file that cannot be opened reads as empty, the same as an empty file.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// The replacement files that a kill mid-write can leave in a folder.
inline std::vector<std::string> ReplacementFilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(kReplacementFilePrefix)) {
            names.push_back(name);
        }
    }
    return names;
};
