// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace wexo {

// The user's folders after the freedesktop base-directory and user-directory conventions.
// Each gives the path that the conventions name, whether or not a folder is there; nothing
// when the user has no home folder to start from.

// $HOME when it is an absolute path, else the home folder of the user's account.
std::optional<std::string> HomeFolder();

enum class TBaseFolder { Data, Config, Cache, State };
// $XDG_DATA_HOME, $XDG_CONFIG_HOME, $XDG_CACHE_HOME or $XDG_STATE_HOME when it is an
// absolute path, else the conventional folder under the home folder.
std::optional<std::string> BaseFolder(TBaseFolder which);

enum class TUserFolder { Desktop, Documents, Templates };
// The folder that user-dirs.dirs (in the config folder) assigns, else the home folder's
// Desktop, Documents or Templates.
std::optional<std::string> UserFolder(TUserFolder which);

} // namespace wexo
