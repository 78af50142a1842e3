// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <sys/types.h>

namespace wexo {

// Whether the caller may create files in the folder: it may write into it and enter it,
// as the system's access check tells. False for a folder that is not there.
bool CanCreateFilesIn(const std::string& folder);

// Creates the folder and every missing folder above it, each new one with `mode` less the
// umask; folders that stand keep theirs. A folder that cannot be created is passed over,
// so the first use of the path reports why.
void CreateFolders(const std::string& folder, mode_t mode);

} // namespace wexo
