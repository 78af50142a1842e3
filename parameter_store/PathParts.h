// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace wexo {

// Paths with "/" as their only delimiter.

// Everything before the last "/"; the "/" itself stays when it is the first
// byte or follows another "/". Empty without a "/".
std::string FolderPart(const std::string& path);
// Everything after the last "/"; the whole path without one.
std::string FileNamePart(const std::string& path);
// The name cut at its last "." when no "/" follows that ".".
std::string WithoutExtension(const std::string& name);
// The folder, then "/" unless it already ends in one, then the name.
std::string JoinPath(const std::string& folder, const std::string& name);

} // namespace wexo
