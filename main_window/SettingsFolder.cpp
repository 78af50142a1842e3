// SPDX-License-Identifier: MIT
#include "main_window/SettingsFolder.h"

#include "platform/files/Folders.h"
#include "platform/files/PathParts.h"
#include "platform/shell/XdgFolders.h"

namespace wexo {

namespace {

// The system's own programs, from packages or installed by root: nothing of a user's is
// ever written there, root's settings neither.
bool IsUnderUsr(const std::string& folder) {
    return folder == "/usr" || folder.starts_with("/usr/");
}

} // namespace

// Picks the folder for the parameter file and creates it on request. An empty result means that no
// folder of the user's own is to be used or none is known.
std::string UserSettingsFolder() {
    const std::optional<std::string> config = BaseFolder(TBaseFolder::Config);
    return config ? JoinPath(*config, "Wexo") : "";
}

std::string SettingsFolderInsteadOfBeside(const std::string& executablePath) {
    const std::string folder = FolderPart(executablePath);
    if (folder.empty() || (!IsUnderUsr(folder) && CanCreateFilesIn(folder))) {
        return "";
    }
    return UserSettingsFolder();
}

void CreatePrivateFolder(const std::string& folder) {
    CreateFolders(folder, 0700);
}

} // namespace wexo
