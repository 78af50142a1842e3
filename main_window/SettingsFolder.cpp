// SPDX-License-Identifier: MIT
#include "main_window/SettingsFolder.h"

#include "platform/files/Folders.h"
#include "platform/files/PathParts.h"
#include "platform/shell/XdgFolders.h"

namespace wexo {

// Picks the folder for the parameter file and creates it on request. An empty result means that no
// folder of the user's own is to be used or none is known.
std::string UserSettingsFolder() {
    const std::optional<std::string> config = BaseFolder(TBaseFolder::Config);
    return config ? JoinPath(*config, "Wexo") : "";
}

std::string SettingsFolderInsteadOfBeside(const std::string& executablePath) {
    const std::string folder = FolderPart(executablePath);
    // Without a folder part there is nothing to test, so it is treated like a writable folder.
    if (folder.empty() || CanCreateFilesIn(folder)) {
        return "";
    }
    return UserSettingsFolder();
}

void CreatePrivateFolder(const std::string& folder) {
    CreateFolders(folder, 0700);
}

} // namespace wexo
