// SPDX-License-Identifier: MIT
#include "platform/files/Folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/PathParts.h"

namespace wexo {

bool CanCreateFilesIn(const std::string& folder) {
    return IsUsablePath(folder) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

void CreateFolders(const std::string& folder, mode_t mode) {
    // The search starts at 1 so that a leading "/" gives no empty prefix: "/a/b/c" makes "/a",
    // then "/a/b", and the call after the loop makes the whole path.
    for (std::size_t slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1)) {
        ::mkdir(folder.substr(0, slash).c_str(), mode);
    }
    ::mkdir(folder.c_str(), mode);
}

} // namespace wexo
