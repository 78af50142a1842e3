// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace wexo {

// Paths with "/" as their only delimiter.

// The system reads a path only up to its first NUL byte; a path holding one would
// name another file than the caller's, so it names none.
inline bool IsUsablePath(const std::string& path) {
    return !path.empty() && path.find('\0') == std::string::npos;
}

// Everything before the last "/"; the "/" itself stays when it is the first
// byte or follows another "/". Empty without a "/".
std::string FolderPart(const std::string& path);
// Everything up to and including the last "/"; empty without a "/".
std::string FolderPartWithSlash(const std::string& path);
// Everything after the last "/"; the whole path without one.
std::string FileNamePart(const std::string& path);
// The name cut at its last "." when no "/" follows that ".".
std::string WithoutExtension(const std::string& name);
// The folder, then "/" unless it already ends in one, then the name.
std::string JoinPath(const std::string& folder, const std::string& name);

} // namespace wexo
