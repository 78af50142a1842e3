// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace wexo {

// Removes the file (or the link itself) at `path`; false when nothing was removed: no such
// file, a folder, no right to remove it, or a path no file can have.
bool DeleteFile(const std::string& path);

} // namespace wexo
