// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace wexo {

// The user's own folder for Wexo's parameter file: $XDG_CONFIG_HOME/Wexo, or
// ~/.config/Wexo when that is unset or not absolute. Empty when no home is known.
std::string UserSettingsFolder();

// Where the parameter file goes instead of beside the executable: the user's own
// folder when the executable lies under /usr (a package's, or installed there by root)
// or in a folder the user cannot write into; empty when beside the executable will do.
std::string SettingsFolderInsteadOfBeside(const std::string& executablePath);

// Creates the folder and any missing folder above it, each new one readable by the
// user alone (0700). What cannot be created is left for the save that follows to
// report.
void CreatePrivateFolder(const std::string& folder);

} // namespace wexo
