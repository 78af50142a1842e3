// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace wexo {

// The system reads a path only up to its first NUL byte; a path holding one would
// name another file than the caller's, so it names none.
inline bool IsUsablePath(const std::string& path) {
    return !path.empty() && path.find('\0') == std::string::npos;
}

} // namespace wexo
