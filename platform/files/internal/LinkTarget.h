// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace wexo::internal {

// The path that `path` names once the links at its last part are followed, as far as they
// lead (a link to nothing ends there). Folders along the way are left as they are: any path
// to a folder opens the same folder.
std::string AfterLinksOfItsName(const std::string& path);

} // namespace wexo::internal
