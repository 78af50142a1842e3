// SPDX-License-Identifier: MIT
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/fuzz/FuzzCheck.h"

using namespace wexo;

// One private folder for the whole fuzzing process, removed when it ends;
// inputs run one after another, so they can share it.
inline const std::filesystem::path& FuzzTempFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "wexo-fuzz-XXXXXX").string();
        FuzzCheck(mkdtemp(pattern.data()) != nullptr, "cannot create a temporary folder");
        return std::filesystem::path(pattern);
    }();
    // Registered once the path exists, so that it runs before the path is destroyed.
    static const bool removedAtExit =
        std::atexit([] { std::filesystem::remove_all(FuzzTempFolder()); }) == 0;
    (void)removedAtExit;
    return folder;
}
