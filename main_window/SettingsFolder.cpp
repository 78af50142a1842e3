// SPDX-License-Identifier: MIT
#include "main_window/SettingsFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/PathParts.h"
#include "platform/shell/XdgFolders.h"

namespace wexo {

std::string UserSettingsFolder() {
    const std::optional<std::string> config = BaseFolder(TBaseFolder::Config);
    return config ? JoinPath(*config, "Wexo") : "";
}

std::string SettingsFolderInsteadOfBeside(const std::string& executablePath) {
    const std::string folder = FolderPart(executablePath);
    if (folder.empty() || access(folder.c_str(), W_OK | X_OK) == 0) {
        return "";
    }
    return UserSettingsFolder();
}

void CreatePrivateFolder(const std::string& folder) {
    for (std::size_t slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1)) {
        ::mkdir(folder.substr(0, slash).c_str(), 0700);
    }
    ::mkdir(folder.c_str(), 0700);
}

} // namespace wexo
